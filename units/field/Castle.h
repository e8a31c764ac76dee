#pragma once
// Castle: one section of a side's castle. While `lives` > 0 it does nothing. In the first frame that finds
// `lives` at 0 or below (Update), it breaks, once:
//   - `lives` := 0 (the other components of this frame read 0);
//   - a copy of `fracture` (when set) appears at the section's position, turned only about +y by the
//     section's own y angle, or not turned at all for sections named "Castle gate" or "1";
//   - the template "Game/Explosion" is spawned 3 above the section's position;
//   - an "Enemy Castle" section with `_victoryOnDestroy` raises BattleNews::OnEnemyCastleFell (the
//     campaign battle manager sets its victory from it);
//   - the section's object is destroyed at the end of the frame.
// Battle managers find sections by the tags "Player Castle" / "Enemy Castle" and sum their `lives`; the
// networked units lower `lives` and add `size` to their stopping range.
// Content: "lives", "size", "fracture" (a template), "_victoryOnDestroy".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class Castle : public engine::Component {
public:
    static constexpr const char* kExplosionPath = "Game/Explosion";
    static constexpr float kExplosionHeight = 3.0f;
    static constexpr const char* kGateName = "Castle gate";
    static constexpr const char* kGateNameShort = "1";
    static constexpr const char* kEnemyCastleTag = "Enemy Castle";
    static constexpr const char* kPlayerCastleTag = "Player Castle";

    float lives = 0.0f;
    float size = 0.0f;
    engine::Ref<engine::GameObject> fracture;  // template, may be absent

    bool victoryOnDestroy() const { return _victoryOnDestroy; }

    void Update() override;

    static void Reflect(engine::ClassBuilder<Castle>& c);

private:
    void Break();

    bool _victoryOnDestroy = false;
    bool _broken = false;  // guards the break against a second Update before the destroy takes effect
};

}  // namespace kestrune
