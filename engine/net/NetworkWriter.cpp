/*
 * Appends values to one growing byte buffer, low byte first whatever the machine's own order. A
 * message is opened by StartMessage, filled by the Write calls and closed by FinishMessage, which
 * fills in the length left as 0 in the header.
 */
#include "engine/net/NetworkWriter.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/net/NetworkIdentity.h"

namespace engine {

void NetworkWriter::StartMessage(std::uint16_t messageType) {
    _messageStart = _data.size();
    WriteUInt16(0);
    WriteUInt16(messageType);
}

// The length leaves out the header: 300 bytes of content are stored as 44, 1. On false the length
// is still 0, so the caller must not send the buffer.
bool NetworkWriter::FinishMessage() {
    const std::size_t content = _data.size() - _messageStart - kHeaderBytes;
    if (content > kMaxMessageBytes) return false;
    _data[_messageStart] = static_cast<std::uint8_t>(content & 0xFF);
    _data[_messageStart + 1] = static_cast<std::uint8_t>(content >> 8);
    return true;
}

void NetworkWriter::WriteUInt16(std::uint16_t value) {
    _data.push_back(static_cast<std::uint8_t>(value & 0xFF));
    _data.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Seven bits per byte, low group first, with the top bit meaning more follow: 300 becomes 0xAC
// 0x02. Takes one to five bytes.
void NetworkWriter::WritePackedUInt32(std::uint32_t value) {
    while (value >= 0x80) {
        _data.push_back(static_cast<std::uint8_t>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    _data.push_back(static_cast<std::uint8_t>(value));
}

void NetworkWriter::WriteFloat(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) _data.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
}

void NetworkWriter::WriteVector3(const Vector3& v) {
    WriteFloat(v.x);
    WriteFloat(v.y);
    WriteFloat(v.z);
}

void NetworkWriter::WriteQuaternion(const Quaternion& q) {
    WriteFloat(q.x);
    WriteFloat(q.y);
    WriteFloat(q.z);
    WriteFloat(q.w);
}

void NetworkWriter::WriteColor(const Color& c) {
    WriteFloat(c.r);
    WriteFloat(c.g);
    WriteFloat(c.b);
    WriteFloat(c.a);
}

void NetworkWriter::WriteString(std::string_view text) {
    if (text.size() > kMaxStringBytes) {
        // text[cut] is the first byte dropped; if it continues a character, that whole character
        // goes.
        std::size_t cut = kMaxStringBytes;
        // Back up over continuation bytes so the cut keeps whole characters.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut);
    }
    WritePackedUInt32(static_cast<std::uint32_t>(text.size()));
    _data.insert(_data.end(), text.begin(), text.end());
}

void NetworkWriter::WriteGameObject(const GameObject* go) {
    const NetworkIdentity* identity = go ? go->GetComponent<NetworkIdentity>() : nullptr;
    // Null and objects without an identity are both written as 0; the server's ids start at 1.
    WriteNetworkId(identity ? identity->netId() : 0u);
}

}  // namespace engine
