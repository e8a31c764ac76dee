#pragma once
// Application-wide switches and the screen. There is no editor: isEditor is always false. Opening a page
// in the browser is a platform service (engine/services/Browser.h).
#include <string>

namespace engine {

// What the engine must know of the application it runs. The application gives it at start, before the
// command line is read (engine::app::Main) and before the prefs are opened; until then the defaults
// below hold, so the engine and its tests run without any application.
struct ApplicationDescription {
    std::string name = "Engine";        // the window title, the command-line help, messages about its files
    std::string summary;                // the command-line help's line under the program name
    std::string executable = "engine";  // the program's name in the command-line help
    // The folder of the application's files in the user's data folder: the prefs are
    // $XDG_DATA_HOME/<dataFolder>/prefs.db, else ~/.local/share/<dataFolder>/prefs.db, else
    // ./<dataFolder>-prefs.db.
    std::string dataFolder = "engine";
    std::string contentVariable;          // the environment variable that may name the content folder (empty: none)
    std::string classPrefix;              // the application's namespace ("game::"), left out of class names in messages
    int prefsApplicationId = 0x454E4750;  // marks a prefs file as the application's (SQLite application_id)
    std::string networkScene;             // the scene --host and --join start when no --scene is given
};

class Application {
public:
    static void Describe(ApplicationDescription description);
    static const ApplicationDescription& description();

    static constexpr bool isEditor = false;
    static inline int targetFrameRate = -1;  // -1: as fast as the driver runs (it caps at the display)
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
    static inline std::string version = "1.0";
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;  // pixels per inch: the display's, once a window is open and it tells
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    static inline bool fullScreen = false;
};

// Layer names and masks: 32 layers; layer 2 ("Ignore Raycast") is left out of ray casts by default.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 for an unknown name
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);
    static void SetName(int layer, const std::string& name);
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
};

}  // namespace engine
