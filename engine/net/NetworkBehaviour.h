#pragma once
// NetworkBehaviour: the base of a networked class, a component on the root of an object that carries a
// NetworkIdentity. It gives the class what its remote calls need:
//
// - State: isServer, isClient, isLocalPlayer, hasAuthority, netId, connectionToClient (the identity's).
// - Server commands (client → server) and client calls (server → every client, the host's own client
//   included). A class registers one handler per call with RegisterCommandDelegate / RegisterRpcDelegate,
//   keyed by its class and the call's id (NetworkCallId), and builds each message itself with a
//   NetworkWriter: StartMessage(type), call id (packed), its own network id, the arguments;
//   SendCommandInternal / SendRPCInternal finish and send it. On arrival the layer reads the type, the
//   call id and the sender's network id, finds the object and, on it, the behaviour of the registered
//   class, and calls the handler with a reader positioned after the sender field and bounded to the
//   message. A handler reads its arguments and runs its body only when the reader is Complete().
// - Sending rules: a command goes out only from the local player's object or an object this client has
//   authority over (otherwise it is dropped with a warning, once per object and call); the server runs a
//   command only when it comes from the connection with authority over the object. A client call is sent
//   to every ready client; the host's own client handles it from a queue once the code that made it has
//   returned: after the frame's LateUpdate (before its end-of-frame destructions), or at the start of the
//   next frame for calls made after that, always in the order of sending and before the next frame's
//   per-frame work. So within a frame the sender still reads the old state.
// - Synchronised values: SetDirtyBit marks values changed on the server; every sendInterval the server
//   sends OnSerialize(writer, false) of each dirty behaviour to the clients, which apply it with
//   OnDeserialize(reader, false); a client that first learns of the object gets OnSerialize(writer, true)
//   inside the spawn. OnSerialize returns whether it wrote changed data. The defaults write and read
//   nothing.
// - OnStartLocalPlayer: called on the local player's object when the layer makes it this peer's own,
//   before the object's first frame (Start).
//
// NetworkClasses is the registry of networked class names with their channels; its digest lets the
// server refuse a client whose game has other networked classes or templates.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class NetworkIdentity;
class NetworkReader;
class NetworkWriter;

namespace MsgType {
inline constexpr std::uint16_t ObjectDestroy = 1;
inline constexpr std::uint16_t Rpc = 2;
inline constexpr std::uint16_t ObjectSpawn = 3;
inline constexpr std::uint16_t Command = 5;
inline constexpr std::uint16_t UpdateVars = 8;
inline constexpr std::uint16_t Hello = 20;
}  // namespace MsgType

class NetworkBehaviour : public Component {
public:
    using CallDelegate = void (*)(NetworkBehaviour* target, NetworkReader& reader);
    struct CallEntry {
        std::type_index cls = typeid(void);
        int callId = 0;
        CallDelegate invoke = nullptr;
        std::string name;  // "CmdSpawnUnit", for log lines
    };

    NetworkIdentity* identity() const;
    bool isServer() const;
    bool isClient() const;
    bool isLocalPlayer() const;
    bool hasAuthority() const;
    std::uint32_t netId() const;
    int connectionToClient() const;

    std::uint32_t syncVarDirtyBits() const { return _dirtyBits; }
    void SetDirtyBit(std::uint32_t bits) { _dirtyBits |= bits; }
    void ClearAllDirtyBits() { _dirtyBits = 0; }

    virtual bool OnSerialize(NetworkWriter& writer, bool initialState);
    virtual void OnDeserialize(NetworkReader& reader, bool initialState);
    virtual void OnStartLocalPlayer() {}

    // Finish and send a message built as the header describes. `name` is the call's name, for log lines.
    void SendCommandInternal(NetworkWriter& writer, int channel, std::string_view name);
    void SendRPCInternal(NetworkWriter& writer, int channel, std::string_view name);

    // A second registration of the same class and id replaces the first.
    static void RegisterCommandDelegate(std::type_index cls, int callId, CallDelegate invoke, std::string name);
    static void RegisterRpcDelegate(std::type_index cls, int callId, CallDelegate invoke, std::string name);
    static const CallEntry* FindCommand(std::type_index cls, int callId);
    static const CallEntry* FindRpc(std::type_index cls, int callId);
    // The name of a registered call of any class, or "" (for log lines about ids no behaviour has).
    static std::string CallName(int callId);
    // "CmdSpawnUnit (0xA546AAA9)", or "call id 0x..." for an id nothing registered: for log lines.
    static std::string DescribeCall(int callId);

private:
    mutable Ref<NetworkIdentity> _identity;
    std::uint32_t _dirtyBits = 0;
};

class NetworkClasses {
public:
    NetworkClasses() = delete;
    static void Register(const std::string& className, int channel);
    // -1 for a class never registered.
    static int ChannelOf(std::string_view className);
    static const std::map<std::string, int, std::less<>>& all();
    // A hash of every registered class with its channel and every registered template (NetworkPrefabs).
    static std::uint32_t Digest();
};

}  // namespace engine
