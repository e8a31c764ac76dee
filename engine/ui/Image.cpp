#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"

namespace engine {

void Image::Reflect(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
