#pragma once
// The game's remote calls on the multiplayer layer: the send operation, the handler and the body of each
// server command and client call are written with these helpers, so that every call puts the same
// fields on the wire (message type, call id, the sender's network id, then its arguments in order, each
// in the layer's encoding) and logs the same lines on the wrong side:
//   send a command where no client runs      "Command function <name> called on server."
//   send a client call where no server runs  "RPC Function <name> called on client."
//   handle a command where no server runs    "Command <name> called on client."
//   handle a client call where no client runs "RPC <name> called on server."
// A command made on the host runs its body at once and builds no message. A handler reads every argument
// and runs the body only when they all read cleanly and nothing is left over.
//
// Argument types and their encodings: Vector3, Quaternion (rotation), Color, float, int (packed), bool,
// std::string, engine::GameObject* (object reference by network id; nothing when there is no local
// copy), NetworkId (a network id, packed).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkWriter.h"

namespace kestrune {

// A network id passed as such (not as an object reference).
struct NetworkId {
    std::uint32_t value = 0;
};

namespace remote {

inline void Write(engine::NetworkWriter& w, const engine::Vector3& v) { w.WriteVector3(v); }
inline void Write(engine::NetworkWriter& w, const engine::Quaternion& q) { w.WriteQuaternion(q); }
inline void Write(engine::NetworkWriter& w, const engine::Color& c) { w.WriteColor(c); }
inline void Write(engine::NetworkWriter& w, float f) { w.WriteFloat(f); }
inline void Write(engine::NetworkWriter& w, int i) { w.WritePackedInt32(i); }
inline void Write(engine::NetworkWriter& w, bool b) { w.WriteBoolean(b); }
inline void Write(engine::NetworkWriter& w, const std::string& s) { w.WriteString(s); }
inline void Write(engine::NetworkWriter& w, engine::GameObject* go) { w.WriteGameObject(go); }
inline void Write(engine::NetworkWriter& w, NetworkId id) { w.WriteNetworkId(id.value); }

template <class T>
T Read(engine::NetworkReader& r) {
    if constexpr (std::is_same_v<T, engine::Vector3>)
        return r.ReadVector3();
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
        return r.ReadQuaternion();
    else if constexpr (std::is_same_v<T, engine::Color>)
        return r.ReadColor();
    else if constexpr (std::is_same_v<T, float>)
        return r.ReadFloat();
    else if constexpr (std::is_same_v<T, int>)
        return r.ReadPackedInt32();
    else if constexpr (std::is_same_v<T, bool>)
        return r.ReadBoolean();
    else if constexpr (std::is_same_v<T, std::string>)
        return r.ReadString();
    else if constexpr (std::is_same_v<T, engine::GameObject*>)
        return r.ReadGameObject();
    else if constexpr (std::is_same_v<T, NetworkId>)
        return NetworkId{r.ReadNetworkId()};
    else
        static_assert(sizeof(T) == 0, "no network encoding for this argument type");
}

template <class T>
using Arg = std::remove_cvref_t<T>;

// The message of one call, without its length (the layer writes that when it sends).
template <class... Args>
engine::NetworkWriter Message(std::uint16_t type, int callId, const engine::NetworkBehaviour& sender,
                              const Args&... args) {
    engine::NetworkWriter w;
    w.StartMessage(type);
    w.WritePackedInt32(callId);
    w.WriteNetworkId(sender.netId());
    (Write(w, args), ...);
    return w;
}

// `Call` + name of a server command.
template <class Self, class... Params, class... Args>
void SendCommand(Self* self, int callId, std::string_view name, void (Self::*body)(Params...), const Args&... args) {
    if (!engine::NetworkClient::active()) {
        engine::Debug::LogErrorf("Command function {} called on server.", name);
        return;
    }
    if (self->isServer()) {
        (self->*body)(args...);
        return;
    }
    engine::NetworkWriter w = Message(engine::MsgType::Command, callId, *self, Arg<Params>(args)...);
    self->SendCommandInternal(w, 0, name);
}

// `Call` + name of a client call.
template <class Self, class... Args>
void SendRpc(Self* self, int callId, std::string_view name, const Args&... args) {
    if (!engine::NetworkServer::active()) {
        engine::Debug::LogErrorf("RPC Function {} called on client.", name);
        return;
    }
    engine::NetworkWriter w = Message(engine::MsgType::Rpc, callId, *self, args...);
    self->SendRPCInternal(w, 0, name);
}

template <class Self, class... Params>
void ReadAndRun(engine::NetworkBehaviour* target, engine::NetworkReader& r, void (Self::*body)(Params...)) {
    // Braced initialisation reads the arguments in declaration order.
    std::tuple<Arg<Params>...> args{Read<Arg<Params>>(r)...};
    if (!r.Complete()) return;
    std::apply([&](auto&... a) { (static_cast<Self*>(target)->*body)(a...); }, args);
}

// `Invoke` + name of a server command.
template <class Self, class... Params>
void InvokeCommand(engine::NetworkBehaviour* target, engine::NetworkReader& r, std::string_view name,
                   void (Self::*body)(Params...)) {
    if (!engine::NetworkServer::active()) {
        engine::Debug::LogErrorf("Command {} called on client.", name);
        return;
    }
    ReadAndRun(target, r, body);
}

// `Invoke` + name of a client call.
template <class Self, class... Params>
void InvokeRpc(engine::NetworkBehaviour* target, engine::NetworkReader& r, std::string_view name,
               void (Self::*body)(Params...)) {
    if (!engine::NetworkClient::active()) {
        engine::Debug::LogErrorf("RPC {} called on server.", name);
        return;
    }
    ReadAndRun(target, r, body);
}

}  // namespace remote
}  // namespace kestrune
