#pragma once
// The static flags of the networked battle's on-screen controls, kept here so that the battle camera
// (view/) can read them: MobileMultiplayer's camEnabled, deployMode and selectionModeMove are these same
// three values.
//   writers: net/MobileMultiplayer (its buttons), and net/CharacterManagerMultiplayer, which turns the
//            camera off while its selection mode is on (both of the owner's folder)
//   readers: view/camera/CamController, every frame (camEnabled); net/CharacterManagerMultiplayer and
//            net/CharacterMultiplayer, every frame of a pointer press
namespace kestrune {

struct MobileMultiplayerState {
    inline static bool camEnabled = true;
    inline static bool deployMode = false;
    inline static bool selectionModeMove = false;
};

}  // namespace kestrune
