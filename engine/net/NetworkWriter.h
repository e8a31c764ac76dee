#pragma once
// NetworkWriter: builds the bytes of network messages. The encodings (NetworkReader reads the same):
//   16-bit integer        2 bytes, low byte first
//   packed unsigned 32    7 bits per byte, low bits first, the high bit set on every byte but the last
//                         (1 byte below 128, at most 5); a signed 32-bit value is written as its 32 bits
//   float                 4 bytes, IEEE 754 single precision, low byte first
//   3D vector             three floats x, y, z
//   rotation              four floats x, y, z, w
//   colour                four floats r, g, b, a
//   string                its UTF-8 byte count (packed) and the bytes, at most kMaxStringBytes
//   boolean               one byte, 1 or 0
//   network id            packed unsigned 32
//   object reference      the network id of the object's NetworkIdentity; 0 for an absent object or one
//                         without an identity
//
// A message is a 4-byte header, 16-bit length then 16-bit message type, followed by its content.
// StartMessage writes the header with length 0; FinishMessage overwrites the length with the number of
// bytes that follow the header. Messages may follow one another in one writer (a packet).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class NetworkWriter {
public:
    static constexpr std::size_t kHeaderBytes = 4;
    // Longest content of one message (after its header) that a peer sends or accepts.
    static constexpr std::size_t kMaxMessageBytes = 16 * 1024;
    static constexpr std::size_t kMaxStringBytes = 1024;

    void StartMessage(std::uint16_t messageType);
    // Writes the length of the message started last. False (and the message stays with length 0) when
    // its content is longer than kMaxMessageBytes; the caller must not send it.
    bool FinishMessage();

    void WriteByte(std::uint8_t value) { _data.push_back(value); }
    void WriteUInt16(std::uint16_t value);
    void WritePackedUInt32(std::uint32_t value);
    void WritePackedInt32(std::int32_t value) { WritePackedUInt32(static_cast<std::uint32_t>(value)); }
    void WriteFloat(float value);
    void WriteVector3(const Vector3& v);
    void WriteQuaternion(const Quaternion& q);
    void WriteColor(const Color& c);
    // Strings longer than kMaxStringBytes are cut at a character boundary (the reader would refuse them).
    void WriteString(std::string_view text);
    void WriteBoolean(bool value) { _data.push_back(value ? 1 : 0); }
    void WriteNetworkId(std::uint32_t netId) { WritePackedUInt32(netId); }
    void WriteGameObject(const GameObject* go);
    void WriteBytes(std::span<const std::uint8_t> bytes) { _data.insert(_data.end(), bytes.begin(), bytes.end()); }

    const std::vector<std::uint8_t>& data() const { return _data; }
    std::span<const std::uint8_t> bytes() const { return _data; }
    std::size_t size() const { return _data.size(); }
    void Reset() {
        _data.clear();
        _messageStart = 0;
    }

private:
    std::vector<std::uint8_t> _data;
    std::size_t _messageStart = 0;
};

}  // namespace engine
