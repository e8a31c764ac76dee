#pragma once
// The 32-bit string hash that names remote calls on the wire: h starts at 0 and becomes h × 31 + c for
// each UTF-16 code unit c of the text, modulo 2^32. Both peers compute the same numbers from the same
// names, so call ids are never exchanged. The text is UTF-8; characters beyond U+FFFF count as their two
// surrogate code units, and a malformed byte counts as U+FFFD, as a UTF-16 conversion would give.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::uint32_t NetworkStringHash(std::string_view utf8) {
    std::uint32_t h = 0;
    auto add = [&h](std::uint32_t unit) { h = h * 31u + unit; };
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
        std::uint32_t cp = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1Fu) : extra == 2 ? (b0 & 0x0Fu) : (b0 & 0x07u);
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((b >> 6) != 0x2)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3Fu);
        }
        if (!ok) {
            add(0xFFFD);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            add(0xD800u + (cp >> 10));
            add(0xDC00u + (cp & 0x3FFu));
        } else {
            add(cp);
        }
    }
    return h;
}

// A call id as the declaring class keeps it: the same 32 bits, read as a signed number.
constexpr std::int32_t NetworkCallId(std::string_view qualifiedName) {
    return static_cast<std::int32_t>(NetworkStringHash(qualifiedName));
}

}  // namespace engine
