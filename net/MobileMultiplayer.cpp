/*
 * Turns button presses into held flags and mode switches, and once a frame turns that state into
 * camera movement and button visibility. The methods bound to buttons change flags and button
 * images; Update reads the held flags and camEnabled to pan. Start caches the two objects Update
 * shows and hides, while the deploy button is looked up again on each toggle.
 */
#include "net/MobileMultiplayer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "meta/settings/Settings.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/GameManagerMultiplayer.h"
#include "view/camera/CamController.h"

namespace kestrune {

namespace {

constexpr const char* kButtonsName = "Buttons";
constexpr const char* kSelectionModeButtonName = "Switch selection mode button";
constexpr const char* kDeployUnitsButtonName = "Deploy units button";
constexpr const char* kDeploymentObjectName = "GameManagerMultiplayer";

// This peer's own deployment controller: on the object of that name, else on its own player object.
CharacterManagerMultiplayer* OwnDeployment() {
    // A match by name is not enough: the object must also belong to this peer, since the other
    // player's object carries the same component. Otherwise the local player object is used, and
    // the result is null while there is none, so callers must check it.
    if (engine::GameObject* named = engine::GameObject::Find(kDeploymentObjectName))
        if (auto* d = named->GetComponent<CharacterManagerMultiplayer>(); d && d->isLocalPlayer()) return d;
    engine::GameObject* own = engine::NetworkClient::localPlayer();
    return own ? own->GetComponent<CharacterManagerMultiplayer>() : nullptr;
}

}  // namespace

void MobileMultiplayer::Reflect(engine::ClassBuilder<MobileMultiplayer>& c) {
    c.Field("moveUnits", &MobileMultiplayer::moveUnits).Field("selectUnits", &MobileMultiplayer::selectUnits);
    c.Method("moveCameraButtonDown", &MobileMultiplayer::moveCameraButtonDown)
        .Method("moveCameraButtonUp", &MobileMultiplayer::moveCameraButtonUp)
        .Method("switchSelectionMode", &MobileMultiplayer::switchSelectionMode)
        .Method("toggleDeployMode", &MobileMultiplayer::toggleDeployMode);
}

// Press and release share this lookup, so both act on the same flag. The match is exact: "right"
// finds moveRight, while "Right" gives null and the press is ignored.
bool* MobileMultiplayer::HeldFlag(const std::string& direction) {
    if (direction == "right") return &moveRight;
    if (direction == "left") return &moveLeft;
    if (direction == "up") return &moveUp;
    if (direction == "down") return &moveDown;
    return nullptr;
}

void MobileMultiplayer::moveCameraButtonDown(const std::string& direction) {
    if (bool* flag = HeldFlag(direction)) *flag = true;
}

void MobileMultiplayer::moveCameraButtonUp(const std::string& direction) {
    if (bool* flag = HeldFlag(direction)) *flag = false;
}

void MobileMultiplayer::switchSelectionMode() {
    // The mode flips even when the button or its image is missing. The sprite is picked after the
    // flip, so going from false to true shows moveUnits.
    selectionModeMove = !selectionModeMove;
    engine::GameObject* b = selectionModeButton.get();
    if (auto* image = b ? b->GetComponent<engine::Image>() : nullptr)
        image->sprite = selectionModeMove ? moveUnits : selectUnits;
}

void MobileMultiplayer::toggleDeployMode() {
    deployMode = !deployMode;
    engine::GameObject* b = engine::GameObject::Find(kDeployUnitsButtonName);
    auto* image = b ? b->GetComponent<engine::Image>() : nullptr;
    if (deployMode) {
        if (image) image->color = engine::Color::red;
        // The check keeps the call to the case where a selection is active; with selection mode
        // off, selectCharacters is not touched.
        if (CharacterManagerMultiplayer::selectionMode)
            if (CharacterManagerMultiplayer* d = OwnDeployment()) d->selectCharacters();
        camEnabled = false;
    } else {
        if (image) image->color = engine::Color::white;
        camEnabled = true;
    }
}

void MobileMultiplayer::Start() {
    // Both objects are kept as references because Update hides them later, and the lookup by name
    // is for active objects.
    selectionModeButton = engine::GameObject::Find(kSelectionModeButtonName);
    buttons = engine::GameObject::Find(kButtonsName);
    if (!buttons) engine::Debug::LogErrorf("MobileMultiplayer: no active \"{}\" in the scene", kButtonsName);
}

void MobileMultiplayer::Update() {
    engine::GameObject* group = buttons.get();
    // Returning here also skips panning, so a held direction button does not move the camera while
    // a player is missing.
    if (GameManagerMultiplayer::count() != 2) {
        if (group) group->SetActive(false);
        return;
    }
    if (camEnabled) CamController::PanMainCamera(moveLeft, moveRight, moveUp, moveDown);
    if (group) group->SetActive(!GameManagerMultiplayer::battleEnded && !Settings::IsMenuOpen());
    if (engine::GameObject* b = selectionModeButton.get()) b->SetActive(CharacterManagerMultiplayer::selectionMode);
}

}  // namespace kestrune
