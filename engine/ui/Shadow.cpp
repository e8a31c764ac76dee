/*
 * Registers the shadow's settings under their content names; no drawing happens here.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::Reflect(ClassBuilder<Shadow>& c) {
    c.Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

}  // namespace engine
