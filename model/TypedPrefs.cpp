/*
 * Wraps the integer store for booleans; the default travels as 1 or 0, so one test serves stored
 * and absent keys.
 */
#include "model/TypedPrefs.h"

#include "engine/prefs/PlayerPrefs.h"

namespace kestrune {

bool TypedPrefs::GetBool(const std::string& key, bool defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool TypedPrefs::SetBool(const std::string& key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    return true;
}

}  // namespace kestrune
