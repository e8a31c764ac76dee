#pragma once
// buttons: a debugging aid, an on-screen grid of immediate-mode buttons that plays a model's clips.
// Before its first frame it reads the clip names of the first Animation on `go` or below it (in the
// component's order) and sets animationCount to 18. Every GUI pass draws one 100 × 60 button per clip
// that exists: clips 0 … 9 at (20 + 110 i, 20), clips 10 … animationCount − 1 at (20 + 110 (i − 10), 120).
// Pressing one loops the clip on that Animation and cross-fades to it. Without `go` or an Animation it
// logs an error once and draws nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace kestrune {

class buttons : public engine::Component {
public:
    static constexpr int kRowLength = 10;

    void Start() override;
    void OnGUI() override;

    // The screen rectangle of clip i's button (GUI coordinates: origin top-left).
    static engine::Rect ButtonRect(int i);

    static void Reflect(engine::ClassBuilder<buttons>& c);

    // Content.
    engine::Ref<engine::GameObject> go;

    std::vector<std::string> animationNames;
    int animationCount = 0;

private:
    void PlayClip(const std::string& name);
    engine::Ref<engine::Animation> _animation;
};

}  // namespace kestrune
