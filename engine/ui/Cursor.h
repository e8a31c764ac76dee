#pragma once
// The pointer image and its state: data only, read by the window driver when it draws the cursor.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class CursorMode { Auto, ForceSoftware };
enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    Cursor() = delete;

    static inline bool visible = true;
    static inline CursorLockMode lockState = CursorLockMode::None;

    // A null sprite restores the system pointer. hotspot: pixels from the image's top-left.
    static void SetCursor(Ref<Sprite> texture, Vector2 hotspot, CursorMode mode = CursorMode::Auto);
    static Sprite* texture() { return _texture.get(); }
    static Vector2 hotspot() { return _hotspot; }
    static CursorMode mode() { return _mode; }

private:
    static inline Ref<Sprite> _texture;
    static inline Vector2 _hotspot;
    static inline CursorMode _mode = CursorMode::Auto;
};

}  // namespace engine
