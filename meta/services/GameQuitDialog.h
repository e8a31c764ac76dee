#pragma once
// GameQuitDialog: asks before the game quits. When the back key (Escape) goes down it shows the native
// alert "Quorlan" / "Quit?" with "Ok" and "Cancel"; "Ok" sets quitConfirmed and quits at once, "Cancel"
// leaves the game as it was. With quitConfirmed already set, the back key quits without asking.
#include "engine/core/Component.h"

namespace kestrune {

class GameQuitDialog : public engine::Component {
public:
    bool quitConfirmed = false;

    void Update() override;
    static void Reflect(engine::ClassBuilder<GameQuitDialog>& c);
};

}  // namespace kestrune
