/*
 * Links a unit button to the deployment controller in both directions. A press sends the index to
 * OnSelectUnit, whose event comes back to RefreshSelection on the subscribed buttons, so the old
 * mark clears as the new one is set. The controller publishes its Instance in its own Start, which
 * is why the price and the subscription wait for delayed calls. The level lock needs only the
 * stored level and runs at once.
 */
#include "battle/deployment/ButtonSelectCharacter.h"

#include <string>

#include "battle/deployment/CharacterManager.h"
#include "battle/deployment/WeaponContainerUI.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameModel.h"

namespace kestrune {

namespace {

const engine::Color kGreyed{1.0f, 1.0f, 1.0f, 0.3f};

// Used where a missing controller deserves a log entry. RefreshSelection and the teardown methods
// read Instance directly, so they stay silent without one.
CharacterManager* Controller(const char* operation) {
    CharacterManager* manager = CharacterManager::Instance.get();
    if (!manager) engine::Debug::LogErrorf("ButtonSelectCharacter.{}: no deployment controller", operation);
    return manager;
}

}  // namespace

void ButtonSelectCharacter::Reflect(engine::ClassBuilder<ButtonSelectCharacter>& c) {
    c.Field("index", &ButtonSelectCharacter::index)
        .Field("_unitSelectSquare", &ButtonSelectCharacter::_unitSelectSquare)
        .Field("_priceText", &ButtonSelectCharacter::_priceText)
        .Field("_neededLevel", &ButtonSelectCharacter::_neededLevel)
        .Field("_weaponContainerUI", &ButtonSelectCharacter::_weaponContainerUI)
        .Field("_materialGrey", &ButtonSelectCharacter::_materialGrey)
        .Field("_gunRenderer", &ButtonSelectCharacter::_gunRenderer)
        .Field("_unitImage", &ButtonSelectCharacter::_unitImage);
    c.Method("Init", &ButtonSelectCharacter::Init)
        .Method("SubscribeSelection", &ButtonSelectCharacter::SubscribeSelection)
        .Method("OnPress", &ButtonSelectCharacter::OnPress)
        .Method("RefreshSelection", &ButtonSelectCharacter::RefreshSelection)
        .Method("DisablePrice", &ButtonSelectCharacter::DisablePrice);
}

void ButtonSelectCharacter::Start() { Invoke("Init", kInitDelay); }

void ButtonSelectCharacter::OnEnable() {
    ApplyLevelLock();
    Invoke("SubscribeSelection", kSubscribeDelay);
}

void ButtonSelectCharacter::OnDisable() {
    // Without this, a button disabled before the delay has passed would still subscribe
    // afterwards.
    CancelInvoke("SubscribeSelection");
    if (CharacterManager* manager = CharacterManager::Instance.get(); manager && _subscribed)
        manager->UnitSelectAction.Unsubscribe(this);
    // Cleared even when the controller is already gone, so that the next enabling subscribes
    // afresh.
    _subscribed = false;
}

void ButtonSelectCharacter::OnDestroy() {
    if (CharacterManager* manager = CharacterManager::Instance.get(); manager && _subscribed)
        manager->UnitSelectAction.Unsubscribe(this);
    _subscribed = false;
}

void ButtonSelectCharacter::ApplyLevelLock() {
    const int level = GameModel::StoredLevel();
    // With a needed level of 15, a stored level of 4 hides the button (14 < 15), levels 5 to 14
    // grey it, and 15 leaves it untouched.
    if (level + kHiddenLevelGap < _neededLevel) {
        gameObject()->SetActive(false);
        return;
    }
    if (level >= _neededLevel) return;
    engine::Button* button = GetComponent<engine::Button>();
    if (button) button->interactable = false;
    const engine::Image* own = GetComponent<engine::Image>();
    for (engine::Image* image : GetComponentsInChildren<engine::Image>(true))
        if (image != own) image->color = kGreyed;
    for (engine::Text* text : GetComponentsInChildren<engine::Text>(true)) text->color = kGreyed;
    if (engine::Image* picture = _unitImage.get()) picture->color = kGreyed;
    if (engine::Renderer* gun = _gunRenderer.get()) gun->sharedMaterial = _materialGrey;
}

void ButtonSelectCharacter::Init() {
    engine::Debug::Logf("getUnitPrice {}", index);
    // The factor of 10 is for display only: a troop cost of 25 reads "250", while the controller
    // compares and deducts gold with the plain 25. An index outside the troop list shows 0.
    if (CharacterManager* manager = Controller("Init"))
        if (engine::Text* price = _priceText.get()) price->text = std::to_string(manager->GetUnitPrice(index) * 10);
    RefreshSelection();
}

void ButtonSelectCharacter::SubscribeSelection() {
    CharacterManager* manager = Controller("SubscribeSelection");
    if (!manager) return;
    // A button enabled twice before its delayed call keeps one subscription.
    if (!_subscribed) manager->UnitSelectAction.Subscribe(this, &ButtonSelectCharacter::RefreshSelection);
    _subscribed = true;
    // Catches up with a selection made before the subscription, such as the one the controller
    // announces in its Start.
    RefreshSelection();
}

void ButtonSelectCharacter::OnPress() {
    engine::Debug::Logf("index = {}", index);
    // Gives the mark at once, even if the delayed subscription has not happened yet. OnSelectUnit
    // then raises the event that clears the previously marked button.
    SetSelected(true);
    if (CharacterManager* manager = Controller("OnPress")) manager->OnSelectUnit(index);
}

void ButtonSelectCharacter::RefreshSelection() {
    CharacterManager* manager = CharacterManager::Instance.get();
    SetSelected(manager && manager->SelectedUnit() == index);
}

void ButtonSelectCharacter::SetSelected(bool selected) {
    engine::Image* square = _unitSelectSquare.get();
    // The square is required for the weapon too: without it the model's turning is left as it was.
    if (!square) return;
    square->gameObject()->SetActive(selected);
    if (WeaponContainerUI* weapon = _weaponContainerUI.get()) {
        if (selected)
            weapon->StartActionRotate();
        else
            weapon->StartActionStill();
    }
}

void ButtonSelectCharacter::DisablePrice() {
    if (engine::Text* price = _priceText.get()) price->gameObject()->SetActive(false);
}

}  // namespace kestrune
