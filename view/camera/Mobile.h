#pragma once
// Mobile: the on-screen controls of the single-player battle, on the scene object named "Mobile". The
// mere presence of that active object switches the battle camera to touch input (CamController).
//
// Static flags, shared by the whole process (a mode left on survives into the next battle scene):
//   camEnabled        the battle camera may take touch input; false while deploy or selection mode is on
//   deployMode        the deploy-units button is on
//   selectionModeMove the selection switch shows "move units" (true) or "select units" (false)
// Every frame: while camEnabled the held direction buttons move the main camera along its own axes by
// CamController::movespeed × dt (left −x, right +x, up +y, down −y; opposite buttons cancel); the group
// "Buttons" is shown exactly while the start panel is hidden, the battle is neither won nor lost and the
// settings menu is closed.
// toggleDeployMode on: "Deploy units button" turns red, an active selection mode is switched off through
// CharacterManager::selectCharacters on "Manager", then camEnabled := false. Off: white, camEnabled := true.
// Missing scene objects ("Buttons", "Switch selection mode button", "Deploy units button", "Manager")
// skip their step with one log line each.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/PublishedState.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace kestrune {

class Mobile : public engine::Component {
public:
    static constexpr const char* kButtonsName = "Buttons";
    static constexpr const char* kSelectionModeButtonName = "Switch selection mode button";
    static constexpr const char* kDeployUnitsButtonName = "Deploy units button";
    static constexpr const char* kManagerName = "Manager";

    // In model/, for the deployment to read; the deployment's selection mode switches camEnabled through
    // BattleNews (see ListenForNews).
    inline static bool& camEnabled = MobileState::camEnabled;
    inline static bool& deployMode = MobileState::deployMode;
    inline static bool& selectionModeMove = MobileState::selectionModeMove;

    // Subscribes camEnabled to the start (off) and end (on) of the deployment's selection mode for the
    // rest of the process; the view folder's registration calls it, and a second call does nothing.
    static void ListenForNews();

    bool moveRight = false;
    bool moveLeft = false;
    bool moveUp = false;
    bool moveDown = false;
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::GameObject> selectionModeButton;

    // Content: the two faces of the selection switch.
    engine::Ref<engine::Sprite> moveUnits;
    engine::Ref<engine::Sprite> selectUnits;

    // "right", "left", "up" or "down"; any other string does nothing.
    void moveCameraButtonDown(const std::string& direction);
    void moveCameraButtonUp(const std::string& direction);
    void switchSelectionMode();
    void toggleDeployMode();

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<Mobile>& c);

private:
    bool* HeldFlag(const std::string& direction);
    void UpdateButtonsShown();
};

}  // namespace kestrune
