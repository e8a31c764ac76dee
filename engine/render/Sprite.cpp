/*
 * Holds a sprite's content rules: values are checked once after loading, and worldSize relies on
 * that check when it divides by pixelsPerUnit.
 */
#include "engine/render/Sprite.h"

namespace engine {

Vector2 Sprite::worldSize() const {
    // 64 × 32 pixels at 100 per unit give 0.64 × 0.32; one zero component is enough to fall back
    // to size.
    if (pixelSize.x > 0.0f && pixelSize.y > 0.0f) return pixelSize / pixelsPerUnit;
    return size;
}

Sprite* Sprite::Default() {
    return dynamic_cast<Sprite*>(
        Registry::FindBuiltinAsset(kDefaultName, [](Object* o) { return dynamic_cast<Sprite*>(o) != nullptr; }));
}

void Sprite::OnAfterDeserialize() {
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0.0f)) throw ContentError("pixelsPerUnit must be positive");
    if (size.x < 0.0f || size.y < 0.0f || pixelSize.x < 0.0f || pixelSize.y < 0.0f)
        throw ContentError("a sprite size cannot be negative");
}

void Sprite::Reflect(RecordBuilder<Sprite>& r) {
    r.Field("size", &Sprite::size)
        .Field("pixelSize", &Sprite::pixelSize)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Field("pivot", &Sprite::pivot)
        .Field("color", &Sprite::color)
        .Field("shape", &Sprite::shape)
        .Field("texture", &Sprite::texture);
}

}  // namespace engine
