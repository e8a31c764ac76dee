#pragma once
// State that a class of a higher folder owns but a lower folder reads or writes: it lives here so that
// every include still points down (engine → model → units → battle → view → meta → net → game). Each
// owner keeps the names its readers know as references to these fields (`Manager::victory` is
// ManagerState::victory), so the code beside the owner reads as before.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "model/GameModelEvent.h"

namespace kestrune {

// The campaign battle manager's (battle/Manager). `victory`: the campaign battle is won (a castle that
// ends the battle sets it, units/Castle). `enemiesKilled`: enemy-side deaths in this process (units raise it);
// nothing resets it.
struct ManagerState {
    inline static bool victory = false;
    inline static int enemiesKilled = 0;
};

// The level flow's (battle/GameController): `Game1SecPassed` of the current controller, false while there
// is none; the units' facing scripts wait for it.
struct GameControllerState {
    inline static bool game1SecPassed = false;
};

// The colour choice's (battle/ColorSelectController) event, raised on every colour press; every unit's
// colouring (units/UnitColors) listens.
struct ColorSelectState {
    inline static GameModelEvent OnColorSelected;
};

// The on-screen controls' (view/Mobile) process-wide flags, which the deployment (battle/) switches too.
struct MobileState {
    inline static bool camEnabled = true;
    inline static bool deployMode = false;
    inline static bool selectionModeMove = false;
};

// The settings menu's (meta/Settings) object; the battle manager and the on-screen controls hide their
// buttons while it is open (active in the hierarchy).
struct SettingsState {
    inline static engine::Ref<engine::GameObject> settingsMenuStatic;
    static bool IsMenuOpen() {
        const engine::GameObject* menu = settingsMenuStatic.get();
        return menu && menu->activeInHierarchy();
    }
};

// The frame-rate overlay's (meta/HUDFPS) last measured rate, 0 until the first measurement of the process;
// a summoning unit summons only while it is above 14.
struct HUDFPSState {
    inline static float fps = 0.0f;
};

}  // namespace kestrune
