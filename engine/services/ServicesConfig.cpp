/*
 * Loads the services' JSON lazily into one process-wide state and answers path lookups from it.
 * String goes through At, and At through Get, which rereads the file when the resource root has
 * changed unless Set supplied the tree. Lookups return references into that state, so none should
 * be held across a reload, Set or Reset.
 */
#include "engine/services/ServicesConfig.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"

namespace engine::services {
namespace {

struct State {
    std::optional<nlohmann::json> config;
    std::string root;  // the content folder the config was read from
    bool set = false;  // given by a test
};

State& state() {
    static State s;
    return s;
}

nlohmann::json ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Debug::LogWarningf("services: no configuration at {}; every service uses its defaults", path.string());
        return nlohmann::json::object();
    }
    // The last two arguments turn exceptions off and allow comments in the file, so broken text
    // arrives as a discarded value for the check below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogErrorf("services: {} is not a JSON object; every service uses its defaults", path.string());
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace

const nlohmann::json& ServicesConfig::Get() {
    State& s = state();
    if (!s.set && (!s.config || s.root != ResourceStore::root())) {
        // The root is remembered even when reading fails, so the message is logged once per
        // content folder, not at each lookup.
        s.root = ResourceStore::root();
        s.config = ReadFile(std::filesystem::path(s.root) / "data" / "services.json");
    }
    return *s.config;
}

const nlohmann::json& ServicesConfig::At(std::string_view path) {
    static const nlohmann::json null;
    const nlohmann::json* node = &Get();
    // Takes one key per turn: "review/storePage" looks up "review", then "storePage". An empty
    // path gives the whole tree.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string key(path.substr(0, slash));
        // Indexing a const object with an absent key is undefined, so the key is checked first.
        if (!node->is_object() || !node->contains(key)) return null;
        node = &(*node)[key];
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return *node;
}

std::string ServicesConfig::String(std::string_view path, const std::string& fallback) {
    const nlohmann::json& v = At(path);
    return v.is_string() ? v.get<std::string>() : fallback;
}

void ServicesConfig::Set(nlohmann::json config) {
    state().config = std::move(config);
    state().set = true;
}

void ServicesConfig::Reset() { state() = State{}; }

}  // namespace engine::services
