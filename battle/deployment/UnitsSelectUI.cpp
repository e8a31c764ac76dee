/*
 * Sets up the unit buttons for the stored level: unlocked ones are shown, locked ones lose their
 * Button and take the locked look. Buttons and unlock levels are parallel lists matched by index.
 * All of this happens once in Start, which also publishes Instance.
 */
#include "battle/deployment/UnitsSelectUI.h"

#include "battle/deployment/ButtonSelectCharacter.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "model/GameModel.h"

namespace kestrune {

void UnitsSelectUI::Reflect(engine::ClassBuilder<UnitsSelectUI>& c) {
    c.Field("_unitsButtons", &UnitsSelectUI::_unitsButtons)
        .Field("_unitUnlockLevel", &UnitsSelectUI::_unitUnlockLevel)
        .Field("_lockedSprite", &UnitsSelectUI::_lockedSprite)
        .Field("_unitsSelect", &UnitsSelectUI::_unitsSelect);
    c.Method("DisableAllSelectUI", &UnitsSelectUI::DisableAllSelectUI);
}

void UnitsSelectUI::Start() {
    Instance = this;
    const int level = GameModel::StoredLevel();
    if (_unitUnlockLevel.size() < _unitsButtons.size())
        engine::Debug::LogErrorf("UnitsSelectUI: {} buttons but {} unlock levels; the rest unlock at level 0",
                                 _unitsButtons.size(), _unitUnlockLevel.size());
    for (std::size_t i = 0; i < _unitsButtons.size(); ++i) {
        engine::GameObject* button = _unitsButtons[i].get();
        if (!button) continue;
        // A button past the end of the level list counts as level 0. With 10 buttons and 8 levels,
        // buttons 8 and 9 take this default.
        const int unlock = i < _unitUnlockLevel.size() ? _unitUnlockLevel[i] : 0;
        if (level >= unlock) {
            button->SetActive(true);
            continue;
        }
        // The Button component is removed rather than switched off, so the lock cannot be lifted
        // on this object by enabling it again. A locked button is not activated here; it keeps the
        // active state it had.
        if (engine::Button* behaviour = button->GetComponent<engine::Button>()) engine::Destroy(behaviour);
        if (engine::Image* image = button->GetComponent<engine::Image>()) {
            image->sprite = _lockedSprite;
            image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
        }
        if (ButtonSelectCharacter* select = button->GetComponent<ButtonSelectCharacter>()) select->DisablePrice();
    }
    // This has to follow the loop, which may just have activated buttons 8 and 9. The size check
    // allows for shorter lists.
    if (level <= kLastLevelWithoutExtraButtons)
        for (std::size_t i : {std::size_t{8}, std::size_t{9}})
            if (i < _unitsButtons.size())
                if (engine::GameObject* button = _unitsButtons[i].get()) button->SetActive(false);
}

// Leaves Instance alone if another object has taken it over in the meantime.
void UnitsSelectUI::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void UnitsSelectUI::DisableAllSelectUI() {
    for (const auto& go : _unitsSelect)
        if (engine::GameObject* o = go.get()) o->SetActive(false);
}

}  // namespace kestrune
