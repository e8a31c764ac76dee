/*
 * Polls the back key every frame and leaves the decision to the alert's callback.
 */
#include "meta/services/GameQuitDialog.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/services/Dialogs.h"

namespace kestrune {

void GameQuitDialog::Update() {
    if (!engine::Input::GetKeyDown("escape")) return;
    if (quitConfirmed) {
        engine::Application::Quit();
        return;
    }
    // The callback holds a Ref because the answer may come after this component is gone; the flag
    // is then skipped, but the game still quits.
    engine::Ref<GameQuitDialog> self = this;
    engine::services::ShowAlert({"Quorlan", "Quit?", "Ok", "Cancel"}, [self](bool ok) {
        if (!ok) return;
        if (self) self->quitConfirmed = true;
        engine::Application::Quit();
    });
}

void GameQuitDialog::Reflect(engine::ClassBuilder<GameQuitDialog>&) {}

}  // namespace kestrune
