#pragma once
// A map that designers fill in content as two parallel arrays and that code uses as a map.
//
//   content: {"keys": ["Giant", "Goblin"], "values": [2, 3]}
//
// After the record is read (and after Instantiate copies it) OnAfterDeserialize rebuilds `dictionary`
// from the arrays: for each index i the i-th key gets the i-th value, a later duplicate key overwriting
// an earlier one, then both arrays are emptied. Arrays that are both empty leave the map as it is, so a
// copy of an already rebuilt record keeps its map. Arrays of different lengths pair up the common prefix
// and log one error naming both lengths (the extra keys or values are dropped). OnBeforeSerialize does the
// reverse, one array element per map entry in the map's order (ascending keys).
//
// Never used on its own: a named instance type D derives from SerializableDictionary<D, K, V>, calls
// ReflectFields from its Reflect and may hide AcceptKey (e.g. UnitDamageFactorDictionary).
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"

namespace kestrune {

template <class Derived, class K, class V>
struct SerializableDictionary {
    using Key = K;
    using Value = V;

    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> dictionary;

    // A T with an empty map and no arrays (units make their damage factors this way before content).
    template <class T>
    static T CreateEmpty() {
        return T{};
    }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(dictionary.size());
        values.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        if (keys.empty() && values.empty()) return;
        if (keys.size() != values.size())
            engine::Debug::LogErrorf("SerializableDictionary: {} keys but {} values; the unpaired ones are dropped",
                                     keys.size(), values.size());
        std::map<K, V> rebuilt;
        const std::size_t n = keys.size() < values.size() ? keys.size() : values.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Derived::AcceptKey(keys[i])) rebuilt[keys[i]] = values[i];
        dictionary = std::move(rebuilt);
        keys.clear();
        values.clear();
    }

    // The value of `key`, or `fallback` when the map has no entry.
    V GetOr(const K& key, const V& fallback) const {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? fallback : it->second;
    }

protected:
    static void ReflectFields(engine::RecordBuilder<Derived>& r) {
        r.Field("keys", static_cast<std::vector<K> Derived::*>(&SerializableDictionary::keys))
            .Field("values", static_cast<std::vector<V> Derived::*>(&SerializableDictionary::values));
    }
    // Instance types may refuse keys that content can write but that mean nothing (and log why).
    static bool AcceptKey(const K&) { return true; }
};

}  // namespace kestrune
