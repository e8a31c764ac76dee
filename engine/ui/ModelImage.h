#pragma once
// ModelImage: a graphic that shows a 3D model inside its rectangle (a weapon turning on a button). The
// model is `model`, a MeshRenderer whose object carries the MeshFilter with the mesh; keep that renderer
// disabled, so the world's cameras do not draw it at the canvas's position as well. The colour is the
// renderer's material colour (slot 0, white without one) × this graphic's colour, so swapping the
// renderer's `sharedMaterial` (a grey one on a locked button) shows at once.
//
// The model is seen along +z of this graphic's object with +y up, without perspective, in the pose of the
// model's object relative to this one (rotation and scale), and sized to fill the rectangle: the scale is
// taken from the mesh's reach across the vertical axis and along it, around the mesh's centre, so a model
// that turns about that axis keeps its size while it turns. Faces are lit from the upper left in front
// and drawn back to front; faces turned away or seen edge-on are left out.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Renderer;

class ModelImage : public Graphic {
public:
    Ref<Renderer> model;

    // One face as drawn: screen points (pixels, bottom-left origin) and its lit colour.
    struct Face {
        Vector2 a, b, c;
        Color color;
    };
    // The faces inside `screen`, back to front; empty without a model, a mesh or room.
    std::vector<Face> Faces(const Rect& screen) const;

    static void Reflect(ClassBuilder<ModelImage>& c);
};

}  // namespace engine
