#pragma once
// UnitsSelectUI: unlocks the unit buttons by level. Start: Instance := this; for each button i of
// `_unitsButtons`, level ≥ `_unitUnlockLevel`[i] makes it active; otherwise its Button is removed (it
// cannot be pressed again in this scene), its Image takes `_lockedSprite` in (1, 1, 1, 0.5) and its price
// is hidden. Then, at levels up to 9, buttons 8 and 9 are hidden whatever their unlock level. A button
// without an unlock level counts as unlocked at level 0 (logged); missing buttons are skipped.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace kestrune {

class UnitsSelectUI : public engine::Component {
public:
    // Up to this level the ninth and tenth buttons stay hidden.
    static constexpr int kLastLevelWithoutExtraButtons = 9;

    inline static engine::Ref<UnitsSelectUI> Instance;

    void Start() override;
    void OnDestroy() override;

    void DisableAllSelectUI();

    static void Reflect(engine::ClassBuilder<UnitsSelectUI>& c);

    // Content.
    std::vector<engine::Ref<engine::GameObject>> _unitsButtons;
    std::vector<int> _unitUnlockLevel;
    engine::Ref<engine::Sprite> _lockedSprite;
    std::vector<engine::Ref<engine::GameObject>> _unitsSelect;
};

}  // namespace kestrune
