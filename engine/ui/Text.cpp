#include "engine/ui/Text.h"

namespace engine {

// Labels default to dark grey and let clicks through to what is below.
Text::Text() {
    color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f);
    raycastTarget = false;
}

void Text::Reflect(ClassBuilder<Text>& c) {
    c.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("fontStyle", &Text::fontStyle)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace engine
