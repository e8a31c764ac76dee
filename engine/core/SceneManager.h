#pragma once
// Scenes by name or build index. A load takes effect at the end of the frame: every object not kept with
// DontDestroyOnLoad is destroyed, the scene clock restarts, and the loader (set by the content store)
// builds the new scene's objects.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0 || !name.empty(); }
};

class SceneManager {
public:
    using Loader = std::function<bool(const std::string& name)>;

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();

    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();
    static int BuildIndexOf(const std::string& name);  // -1 when not in the list
    static void SetLoader(Loader loader);

    // The engine's side: the pending request, and carrying it out.
    static bool hasPendingLoad();
    static std::string TakePendingLoad();
    static bool Load(const std::string& name);  // runs the loader; sets the active scene on success
    static void ResetState();                   // no active scene, no pending load (tests)
};

}  // namespace engine
