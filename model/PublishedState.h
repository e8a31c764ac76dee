#pragma once
// State that a class of a higher folder owns and publishes for lower folders to read, kept here so that
// every include still points down (engine → model → units → battle → view → meta → net → game). Each
// entry names its one writer (the owner, which shows the fields under the same names as references,
// `HUDFPS::fps` is HUDFPSState::fps) and its readers; a lower folder that has news for a higher one
// raises an event of model/BattleNews instead of writing here.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "model/GameModelEvent.h"

namespace kestrune {

// `Game1SecPassed` of the current level-flow controller, false while there is none.
//   writer:  battle/flow/GameController (scene start, its first second, its destruction)
//   readers: units/looks/ObjectLookLR, every frame (the facing scripts wait for it)
struct GameControllerState {
    inline static bool game1SecPassed = false;
};

// Raised on every colour press; the event through which the colour choice reaches the units.
//   raiser:      battle/colours/ColorSelectController (ColorSelectController::OnColorSelected)
//   subscribers: units/looks/UnitColors (each unit's colouring, while enabled)
struct ColorSelectState {
    inline static GameModelEvent OnColorSelected;
};

// The on-screen controls' process-wide flags (view/camera/Mobile shows them as Mobile::camEnabled,
// deployMode and selectionModeMove).
//   writer:  view/camera/Mobile (its buttons, and the deployment's selection mode through BattleNews)
//   readers: view/camera/Mobile and CamController, every frame; battle/deployment/CharacterManager
//            (deployMode, when its selection mode starts); net/CharacterMultiplayer (selectionModeMove)
struct MobileState {
    inline static bool camEnabled = true;
    inline static bool deployMode = false;
    inline static bool selectionModeMove = false;
};

// The settings menu's object (meta/settings/Settings::settingsMenuStatic); open means active in the
// hierarchy.
//   writer:  meta/settings/Settings (found at its set-up; shown and hidden by its buttons)
//   readers: battle/campaign/Manager and view/camera/Mobile, every frame (they hide their buttons while
//            the menu is open)
struct SettingsState {
    inline static engine::Ref<engine::GameObject> settingsMenuStatic;
    static bool IsMenuOpen() {
        const engine::GameObject* menu = settingsMenuStatic.get();
        return menu && menu->activeInHierarchy();
    }
};

// The frame-rate overlay's last measured rate, 0 until the first measurement of the process.
//   writer:  meta/settings/HUDFPS (HUDFPS::fps), at the end of each measuring interval
//   readers: units/character/CharacterCombat, every frame of a summoning unit (it summons only above 14)
struct HUDFPSState {
    inline static float fps = 0.0f;
};

}  // namespace kestrune
