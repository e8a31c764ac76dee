#pragma once
// Sprite: a flat picture drawn by a SpriteRenderer. Asset kind "Sprite":
//   {"kind": "Sprite", "size": [1, 0.2], "color": "#FF0000", "shape": "bar"}
//   {"kind": "Sprite", "pixelSize": [64, 32], "pixelsPerUnit": 100, "texture": "UI/Sword"}
// The world size is pixelSize / pixelsPerUnit when pixelSize is given (both components > 0), otherwise
// `size` (world units, default 1 × 1). `pivot` is the point of the rectangle at the object's position,
// from (0, 0) bottom-left to (1, 1) top-right. Until textures are drawn, the window draws `shape` in
// `color`: a filled quad, a circle, an arrow pointing +x, or a bar (a quad with a dark outline); the UI
// also draws a five-pointed star and arrows pointing left, up and down (the scene draws those as quads).
// The built-in "Default-Sprite" is a white 1 × 1 quad.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

// Values 0 to 3 are the scene renderer's quad shapes (4 is its particle disc); the UI's extra shapes
// follow from 5.
enum class SpriteShape { Quad, Circle, Arrow, Bar, Star = 5, ArrowLeft, ArrowUp, ArrowDown };

class Sprite : public Object {
public:
    static constexpr const char* kDefaultName = "Default-Sprite";

    Vector2 size{1.0f, 1.0f};
    Vector2 pixelSize;  // zero: use `size`
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white;
    SpriteShape shape = SpriteShape::Quad;
    std::string texture;  // empty: none

    Vector2 worldSize() const;

    static Sprite* Default();
    static void Reflect(RecordBuilder<Sprite>& r);
    void OnAfterDeserialize();
};

}  // namespace engine
