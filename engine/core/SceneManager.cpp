/*
 * Splits a scene change into a request and its execution, both working on one shared state.
 * LoadScene checks the name against the build list and only records it; the engine side then polls
 * hasPendingLoad, takes the name and passes it to Load, which runs the loader.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

namespace {
struct State {
    std::vector<std::string> build;
    SceneManager::Loader loader;
    Scene active;
    std::string pending;
    bool hasPending = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<std::string> names) { state().build = std::move(names); }
const std::vector<std::string>& SceneManager::buildList() { return state().build; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().build.size()); }
void SceneManager::SetLoader(Loader loader) { state().loader = std::move(loader); }
Scene SceneManager::GetActiveScene() { return state().active; }

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& b = state().build;
    auto it = std::find(b.begin(), b.end(), name);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

// There is one pending slot, so a later valid request replaces an earlier one, while a rejected
// name leaves the earlier request standing.
void SceneManager::LoadScene(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Debug::LogError("LoadScene: there is no scene '" + name + "' in the build list");
        return;
    }
    state().pending = name;
    state().hasPending = true;
}

void SceneManager::LoadScene(int buildIndex) {
    auto& b = state().build;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size())) {
        Debug::LogError("LoadScene: there is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(b[static_cast<std::size_t>(buildIndex)]);
}

bool SceneManager::hasPendingLoad() { return state().hasPending; }

// Clears the flag and moves the name out, so call it only after hasPendingLoad returned true.
std::string SceneManager::TakePendingLoad() {
    state().hasPending = false;
    return std::move(state().pending);
}

bool SceneManager::Load(const std::string& name) {
    State& s = state();
    // Set before the loader runs, so code called by the loader already sees the new scene as
    // active. A name outside the build list gets index -1.
    s.active = Scene{name, BuildIndexOf(name)};
    if (!s.loader) return true;  // tests that build their scenes by hand
    if (!s.loader(name)) {
        Debug::LogError("LoadScene: scene '" + name + "' could not be loaded");
        return false;
    }
    return true;
}

// The build list and the loader survive a reset.
void SceneManager::ResetState() {
    state().active = Scene{};
    state().pending.clear();
    state().hasPending = false;
}

}  // namespace engine
