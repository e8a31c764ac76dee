#pragma once
// ButtonSelectCharacter: one unit button of the deployment screen (troop `index` of the deployment
// controller). It shows the troop's price × 10, marks itself while its troop is the selected one (the
// weapon model turning), and is hidden (level + 10 < `_neededLevel`) or greyed and not interactable
// (level < `_neededLevel`) while the stored level (GameModel::StoredLevel) is too low.
//
//   Start:      Init 0.01 s later (logs "getUnitPrice <index>", the price text, RefreshSelection).
//   OnEnable:   the level lock, then SubscribeSelection 0.1 s later (every time it is enabled).
//   OnDisable:  RefreshSelection leaves the controller's UnitSelectAction.
//   OnPress:    bound to the button: logs "index = <index>", marks itself, CharacterManager::OnSelectUnit.
//
// Greying: every Image below the button except the button's own, every Text below it and `_unitImage`
// take (1, 1, 1, 0.3); `_gunRenderer` gets `_materialGrey`. Without a deployment controller the price and
// the selection do nothing (logged once per call that needs it).
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Material;
class Renderer;
class Text;
}  // namespace engine

namespace kestrune {

class WeaponContainerUI;

class ButtonSelectCharacter : public engine::Component {
public:
    static constexpr float kInitDelay = 0.01f;
    static constexpr float kSubscribeDelay = 0.1f;
    // Levels below `_neededLevel` by more than this hide the button instead of greying it.
    static constexpr int kHiddenLevelGap = 10;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Leaves UnitSelectAction too: a button hidden by its level lock still subscribes, and gets no OnDisable.
    void OnDestroy() override;

    void Init();
    void SubscribeSelection();
    void OnPress();
    void RefreshSelection();
    void SetSelected(bool selected);
    void DisablePrice();

    static void Reflect(engine::ClassBuilder<ButtonSelectCharacter>& c);

    // Content.
    int index = 0;
    engine::Ref<engine::Image> _unitSelectSquare;
    engine::Ref<engine::Text> _priceText;
    int _neededLevel = 0;
    engine::Ref<WeaponContainerUI> _weaponContainerUI;
    engine::Ref<engine::Material> _materialGrey;
    engine::Ref<engine::Renderer> _gunRenderer;
    engine::Ref<engine::Image> _unitImage;

private:
    void ApplyLevelLock();
    bool _subscribed = false;
};

}  // namespace kestrune
