#pragma once
// GraphicRaycaster: kept so that content may carry it on canvases. Every root canvas takes pointers
// through the event system whether or not it has one.
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
    static void Reflect(ClassBuilder<GraphicRaycaster>& c) {
        c.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    }
};

}  // namespace engine
