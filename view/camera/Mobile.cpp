/*
 * Turns on-screen button events into flags that steer the battle camera. The direction handlers
 * write held flags on the instance, and the two toggles write process-wide mode flags and then
 * repaint their button. Update reads the flags each frame to pan, then decides whether the button
 * group is visible. Start has to resolve the cached scene objects first. camEnabled is written
 * both by toggleDeployMode and by the news handlers, so the latest write counts.
 */
#include "view/camera/Mobile.h"

#include "battle/campaign/Manager.h"
#include "battle/deployment/CharacterManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "model/BattleNews.h"
#include "view/camera/CamController.h"

namespace kestrune {

void Mobile::Reflect(engine::ClassBuilder<Mobile>& c) {
    c.Field("moveUnits", &Mobile::moveUnits).Field("selectUnits", &Mobile::selectUnits);
    c.Method("moveCameraButtonDown", &Mobile::moveCameraButtonDown)
        .Method("moveCameraButtonUp", &Mobile::moveCameraButtonUp)
        .Method("switchSelectionMode", &Mobile::switchSelectionMode)
        .Method("toggleDeployMode", &Mobile::toggleDeployMode);
}

// Returns a pointer into this instance, so both button handlers share one mapping. The match is
// exact: "Right" gives null, and the handlers then do nothing.
bool* Mobile::HeldFlag(const std::string& direction) {
    if (direction == "right") return &moveRight;
    if (direction == "left") return &moveLeft;
    if (direction == "up") return &moveUp;
    if (direction == "down") return &moveDown;
    return nullptr;
}

// The handlers capture nothing and touch a static flag, so they work even when no Mobile exists in
// the scene.
void Mobile::ListenForNews() {
    // The flag's own address is the owner key, so each subscription is made once.
    if (!BattleNews::OnSelectionModeStarted.IsSubscribed(&camEnabled))
        BattleNews::OnSelectionModeStarted.Subscribe(&camEnabled, [] { camEnabled = false; });
    if (!BattleNews::OnSelectionModeEnded.IsSubscribed(&camEnabled))
        BattleNews::OnSelectionModeEnded.Subscribe(&camEnabled, [] { camEnabled = true; });
}

void Mobile::moveCameraButtonDown(const std::string& direction) {
    if (bool* flag = HeldFlag(direction)) *flag = true;
}

void Mobile::moveCameraButtonUp(const std::string& direction) {
    if (bool* flag = HeldFlag(direction)) *flag = false;
}

void Mobile::switchSelectionMode() {
    // The mode flips before the button is looked up, so it changes even when there is no Image to
    // show it. Going from false to true shows moveUnits.
    selectionModeMove = !selectionModeMove;
    engine::GameObject* button = selectionModeButton.get();
    engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::Debug::LogErrorf("Mobile.switchSelectionMode: no Image on \"{}\"; the switch shows no face",
                                 kSelectionModeButtonName);
        return;
    }
    image->sprite = selectionModeMove ? moveUnits : selectUnits;
}

void Mobile::toggleDeployMode() {
    deployMode = !deployMode;
    engine::GameObject* button = engine::GameObject::Find(kDeployUnitsButtonName);
    engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!image)
        engine::Debug::LogErrorf("Mobile.toggleDeployMode: no Image on \"{}\" to colour", kDeployUnitsButtonName);
    if (deployMode) {
        if (image) image->color = engine::Color::red;
        // selectCharacters is called here just to leave selection mode, hence the check that the
        // mode is on.
        if (CharacterManager::selectionMode) {
            engine::GameObject* manager = engine::GameObject::Find(kManagerName);
            CharacterManager* deployment = manager ? manager->GetComponent<CharacterManager>() : nullptr;
            if (deployment)
                deployment->selectCharacters();
            else
                engine::Debug::LogErrorf(
                    "Mobile.toggleDeployMode: no CharacterManager on \"{}\"; selection mode stays on", kManagerName);
        }
        // Must follow selectCharacters: the end of selection mode is news whose handler sets
        // camEnabled to true, which would undo this line if it came first.
        camEnabled = false;
    } else {
        if (image) image->color = engine::Color::white;
        camEnabled = true;
    }
}

// The lookup by name finds active objects, and UpdateButtonsShown later hides the group, so the
// reference has to be kept from here for the group to be shown again.
void Mobile::Start() {
    selectionModeButton = engine::GameObject::Find(kSelectionModeButtonName);
    buttons = engine::GameObject::Find(kButtonsName);
    if (!selectionModeButton)
        engine::Debug::LogErrorf("Mobile: no active \"{}\" in the scene", kSelectionModeButtonName);
    if (!buttons) engine::Debug::LogErrorf("Mobile: no active \"{}\" in the scene", kButtonsName);
}

void Mobile::Update() {
    // Held flags are left alone while camEnabled is false, so a button still held resumes panning
    // once it is true again.
    if (camEnabled) CamController::PanMainCamera(moveLeft, moveRight, moveUp, moveDown);
    UpdateButtonsShown();
}

void Mobile::UpdateButtonsShown() {
    engine::GameObject* group = buttons.get();
    if (!group) return;
    const engine::GameObject* startMenu = Manager::StartMenu.get();
    // A missing start menu counts as hidden, and so does one whose parent is switched off, because
    // the whole hierarchy is asked.
    const bool startMenuShown = startMenu && startMenu->activeInHierarchy();
    group->SetActive(!startMenuShown && !Manager::victory && !Manager::gameOver && !SettingsState::IsMenuOpen());
}

}  // namespace kestrune
