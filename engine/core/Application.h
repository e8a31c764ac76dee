#pragma once
// Application-wide switches and the screen. There is no editor: isEditor is always false. Opening a page
// in the browser is a platform service (engine/services/Browser.h).
#include <string>

namespace engine {

class Application {
public:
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
    static inline float dpi = 96.0f;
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
