#pragma once
// Booleans kept in the player's key-value store (engine::PlayerPrefs) as the integers 1 and 0.
#include <string>

namespace kestrune {

class TypedPrefs {
public:
    TypedPrefs() = delete;

    // True exactly when the integer stored under `key` is 1. An absent key reads as `defaultValue`, and so
    // does a value stored as another type (the store hands back the default for it); any other stored
    // integer (2, -1) reads as false whatever the default.
    static bool GetBool(const std::string& key, bool defaultValue);
    // Stores 1 or 0 under `key`. Returns true: the store keeps the value for this session even when the
    // disk refuses the write (it logs that itself), so there is no failure for callers to act on.
    static bool SetBool(const std::string& key, bool value);
};

}  // namespace kestrune
