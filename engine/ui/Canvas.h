#pragma once
// Canvas: the root of a UI tree. Screen-space canvases cover the screen (ScreenSpaceCamera draws like
// an overlay: there is no camera plane yet); world-space canvases are placed by their Transform and
// projected through Camera::main() (health bars above units). Canvases draw and take pointers in
// ascending sortingOrder (higher on top), ties in the order they were enabled; inside a canvas later
// objects in the hierarchy (depth first) are on top. A canvas below another canvas is part of its
// parent's tree (laid out in it, drawn with it) unless it sets overrideSorting: then it sorts by its own
// sortingOrder among the root canvases, so a modal panel or a loading cover deep in a tree can lie above
// every other canvas.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    Ref<Camera> worldCamera;       // kept for content; projection uses Camera::main()

    // Canvas units to screen pixels: the CanvasScaler's factor on screen-space canvases, else 1.
    float scaleFactor() const;
    bool isRootCanvas() const;
    // Draws by its own sortingOrder: a root canvas, or a nested one with overrideSorting.
    bool sortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }
    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

    // Enabled canvases that sort on their own, on active objects, in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvases();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(ClassBuilder<Canvas>& c);

private:
    std::uint64_t _enableSeq = 0;
};

}  // namespace engine
