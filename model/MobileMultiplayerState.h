#pragma once
// The static flags of the networked battle's on-screen controls (MobileMultiplayer, net/), kept here so
// that the battle camera (view/) can read them: MobileMultiplayer's camEnabled, deployMode and
// selectionModeMove are these same three values.
namespace kestrune {

struct MobileMultiplayerState {
    inline static bool camEnabled = true;
    inline static bool deployMode = false;
    inline static bool selectionModeMove = false;
};

}  // namespace kestrune
