#pragma once
// NetworkReader: reads what NetworkWriter wrote (its header gives the encodings), from bytes a peer sent,
// which are never trusted. A read that cannot be satisfied fails the reader instead of reading past its
// bytes: too few bytes left, a packed integer longer than 5 bytes or beyond 32 bits, a float that is not
// finite (no message of this layer carries one), a string longer than kMaxStringBytes or not valid UTF-8,
// a boolean byte other than 0 or 1. Once failed, every further read returns the type's default and reads
// nothing; error() tells the first fault. Handlers read all their arguments, then run their body only if
// Complete(): nothing failed and nothing is left over.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class NetworkReader {
public:
    NetworkReader() = default;
    explicit NetworkReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadPackedUInt32();
    std::int32_t ReadPackedInt32() { return static_cast<std::int32_t>(ReadPackedUInt32()); }
    float ReadFloat();
    Vector3 ReadVector3();
    Quaternion ReadQuaternion();
    Color ReadColor();
    std::string ReadString();
    bool ReadBoolean();
    std::uint32_t ReadNetworkId() { return ReadPackedUInt32(); }
    // The local copy of the referenced object (the server's table where a server runs, else the client's);
    // nullptr for id 0 or an id with no local object, which is not a fault.
    GameObject* ReadGameObject();
    // The next `count` bytes, or an empty span (and a failed reader) when fewer are left.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);

    bool ok() const { return _error.empty(); }
    bool AtEnd() const { return _position >= _bytes.size(); }
    bool Complete() const { return ok() && AtEnd(); }
    const std::string& error() const { return _error; }
    std::size_t position() const { return _position; }
    std::size_t remaining() const { return ok() ? _bytes.size() - _position : 0; }
    // Fails the reader with `what` unless it has already failed.
    void Fail(std::string what);

private:
    bool Need(std::size_t count, const char* what);

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    std::string _error;
};

}  // namespace engine
