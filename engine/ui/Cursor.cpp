/*
 * Stores the pointer image, hotspot and mode together for later reading.
 */
#include "engine/ui/Cursor.h"

#include "engine/render/Sprite.h"

namespace engine {

void Cursor::SetCursor(Ref<Sprite> texture, Vector2 hotspot, CursorMode mode) {
    _texture = texture;
    _hotspot = hotspot;
    _mode = mode;
}

}  // namespace engine
