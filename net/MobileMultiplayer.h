#pragma once
// MobileMultiplayer: the on-screen controls of the networked battle, on the scene object
// "Mobile multiplayer" (its presence switches the battle camera to touch input). The twin of Mobile with
// three differences: it does nothing while the battle does not have exactly two players (the group
// "Buttons" is hidden then), it shows the group while the result is not shown and the settings menu is
// closed, and its deploy button reaches the networked deployment controller.
//
// Static flags (the whole process; model/MobileMultiplayerState holds them so the camera can read them):
//   camEnabled        the camera may take touches and the direction buttons may pan
//   deployMode        the deploy-units button is on (placing by tap needs it)
//   selectionModeMove the selection switch is in its move-units state
// Every frame with two players: while camEnabled the held direction buttons move the main camera along
// its own axes by CamController::movespeed × dt (left −x, right +x, up +y, down −y); "Buttons" shows
// while the battle has not ended and the settings menu is closed; "Switch selection mode button" shows
// while the deployment's selection mode is on.
// toggleDeployMode on: "Deploy units button" turns red, an active selection mode is switched off through
// selectCharacters of the CharacterManagerMultiplayer on the object "GameManagerMultiplayer" (this
// peer's own player object when there is none of that name), camEnabled := false. Off: white,
// camEnabled := true.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/MobileMultiplayerState.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace kestrune {

class MobileMultiplayer : public engine::Component {
public:
    inline static bool& camEnabled = MobileMultiplayerState::camEnabled;
    inline static bool& deployMode = MobileMultiplayerState::deployMode;
    inline static bool& selectionModeMove = MobileMultiplayerState::selectionModeMove;

    bool moveRight = false;
    bool moveLeft = false;
    bool moveUp = false;
    bool moveDown = false;
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::GameObject> selectionModeButton;
    engine::Ref<engine::Sprite> moveUnits;
    engine::Ref<engine::Sprite> selectUnits;

    void moveCameraButtonDown(const std::string& direction);
    void moveCameraButtonUp(const std::string& direction);
    void switchSelectionMode();
    void toggleDeployMode();

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<MobileMultiplayer>& c);

private:
    bool* HeldFlag(const std::string& direction);
};

}  // namespace kestrune
