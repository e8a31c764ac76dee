/*
 * Decodes values one after another from a borrowed span of bytes, moving a single position
 * forward. The reads that take bytes directly ask Need first, and the composite ones are built on
 * those. The first fault is kept as text in _error, and from then on Need refuses, so a caller can
 * read a whole message and check once at the end.
 */
#include "engine/net/NetworkReader.h"

#include <bit>
#include <cmath>

#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkWriter.h"

namespace engine {

namespace {

// Standard UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::span<const std::uint8_t> s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::uint8_t b = s[i];
        std::size_t extra = 0;
        std::uint32_t cp = 0, min = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // The lead byte counts too: with two bytes left, a three-byte form (extra 2) is refused
        // before its missing byte is touched.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The decoded value exposes overlong forms: C0 80 decodes to 0, below the two-byte minimum
        // of 0x80. E2 82 AC gives 0x20AC and passes.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

void NetworkReader::Fail(std::string what) {
    if (_error.empty()) _error = std::move(what);
}

bool NetworkReader::Need(std::size_t count, const char* what) {
    if (!ok()) return false;
    // The position does not pass the size, so this subtraction cannot wrap, whereas adding a huge
    // count to the position could.
    if (_bytes.size() - _position < count) {
        Fail(std::string("truncated ") + what);
        return false;
    }
    return true;
}

std::uint8_t NetworkReader::ReadByte() {
    if (!Need(1, "byte")) return 0;
    return _bytes[_position++];
}

std::uint16_t NetworkReader::ReadUInt16() {
    if (!Need(2, "16-bit integer")) return 0;
    // Low byte first: 34 12 reads as 0x1234.
    const auto v = static_cast<std::uint16_t>(_bytes[_position] | (_bytes[_position + 1] << 8));
    _position += 2;
    return v;
}

std::uint32_t NetworkReader::ReadPackedUInt32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        if (!Need(1, "packed integer")) return 0;
        const std::uint8_t b = _bytes[_position++];
        // The fifth byte holds the top 4 bits only.
        if (i == 4 && (b & 0xF0) != 0) {
            Fail("packed integer beyond 32 bits");
            return 0;
        }
        // Seven bits per byte, lowest group first, with the high bit set while more follow: AC 02
        // gives 44 + (2 << 7) = 300.
        value |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) return value;
    }
    Fail("packed integer beyond 32 bits");
    return 0;
}

float NetworkReader::ReadFloat() {
    if (!Need(4, "float")) return 0.0f;
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(_bytes[_position + k]) << (8 * k);
    _position += 4;
    const float v = std::bit_cast<float>(bits);
    if (!std::isfinite(v)) {
        Fail("a float that is not finite");
        return 0.0f;
    }
    return v;
}

Vector3 NetworkReader::ReadVector3() {
    // Separate initialisers run in order; as constructor arguments the reads could run in any
    // order and swap the components. One failed component discards the whole vector.
    const float x = ReadFloat(), y = ReadFloat(), z = ReadFloat();
    return ok() ? Vector3(x, y, z) : Vector3::zero;
}

Quaternion NetworkReader::ReadQuaternion() {
    const float x = ReadFloat(), y = ReadFloat(), z = ReadFloat(), w = ReadFloat();
    return ok() ? Quaternion(x, y, z, w) : Quaternion::identity;
}

Color NetworkReader::ReadColor() {
    const float r = ReadFloat(), g = ReadFloat(), b = ReadFloat(), a = ReadFloat();
    return ok() ? Color(r, g, b, a) : Color();
}

std::string NetworkReader::ReadString() {
    const std::uint32_t length = ReadPackedUInt32();
    if (!ok()) return {};
    // Checked before the bytes are asked for, so an oversized length is reported as such and not
    // as a truncated string.
    if (length > NetworkWriter::kMaxStringBytes) {
        Fail("a string of " + std::to_string(length) + " bytes");
        return {};
    }
    if (!Need(length, "string")) return {};
    const auto text = _bytes.subspan(_position, length);
    if (!ValidUtf8(text)) {
        Fail("a string that is not UTF-8");
        return {};
    }
    _position += length;
    return std::string(text.begin(), text.end());
}

bool NetworkReader::ReadBoolean() {
    if (!Need(1, "boolean")) return false;
    const std::uint8_t b = _bytes[_position++];
    if (b > 1) {
        Fail("a boolean byte " + std::to_string(b));
        return false;
    }
    return b == 1;
}

GameObject* NetworkReader::ReadGameObject() {
    const std::uint32_t id = ReadNetworkId();
    if (!ok() || id == 0) return nullptr;
    NetworkIdentity* identity = NetworkIdentity::Find(id);
    return identity ? identity->gameObject() : nullptr;
}

std::span<const std::uint8_t> NetworkReader::ReadBytes(std::size_t count) {
    if (!Need(count, "bytes")) return {};
    // A view into the reader's bytes, not a copy: it is valid only as long as the buffer behind
    // them.
    const auto out = _bytes.subspan(_position, count);
    _position += count;
    return out;
}

}  // namespace engine
