#pragma once
// The services' configuration: content/data/services.json of the installed content folder, read on
// first use (and again after the content folder changes). A missing file is a warning and a broken one
// an error; either reads as an empty object, so every lookup falls back to its default.
//
//   {"adverts":  {"ids": {"<id name>": "<value>", ...},
//                 "networks": {"<network>": {"backend": "house" | "scripted" | "none", ...}}},
//    "review":   {"storePage": "https://..."},
//    "links":    {"<name>": "https://...", ...}}
//
// String(path) reads a string by a '/'-separated path ("review/storePage"); an absent or non-string
// value gives `fallback` and logs nothing.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::services {

class ServicesConfig {
public:
    ServicesConfig() = delete;

    static const nlohmann::json& Get();
    static const nlohmann::json& At(std::string_view path);  // null when absent
    static std::string String(std::string_view path, const std::string& fallback = "");

    // Uses `config` instead of the file until Reset (tests).
    static void Set(nlohmann::json config);
    static void Reset();
};

}  // namespace engine::services
