#pragma once
// SortingOrderScript: depth-sorts a sprite by its x. Start looks up the SpriteRenderer on its own object;
// every frame its sorting order := `sortingOrder` + the object's world x truncated toward zero (−0.9 and
// 0.9 both add 0, −1.2 adds −1), so sprites further along +x draw on top. Nothing without a renderer.
// Content: "sortingOrder".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class SpriteRenderer;
}

namespace kestrune {

class SortingOrderScript : public engine::Component {
public:
    int sortingOrder = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // looked up at Start

    void Start() override;
    void Update() override;

    // `base` + x truncated toward zero, kept inside the int range.
    static int OrderAt(int base, float x);

    static void Reflect(engine::ClassBuilder<SortingOrderScript>& c);
};

}  // namespace kestrune
