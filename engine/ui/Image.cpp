#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"

namespace engine {

// A component entry's "type" key names its class, so content sets the image's kind as "imageType".
void Image::Reflect(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
