/*
 * Takes a colour from a button into SelectedColor and the model, then tells the buttons.
 * SelectedColor has to be set before the event is raised, because the buttons read it inside their
 * handler.
 */
#include "battle/colours/ColorSelectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "model/GameModel.h"

namespace kestrune {

void ColorSelectController::Start() {
    Instance = this;
    if (_loadingUI) _loadingUI->SetActive(false);
    // Comes after the cover is hidden, because OnButtonNext shows it again; in the reverse order
    // the scene change would go uncovered.
    if (GameModel::IsPlayerColorSet()) OnButtonNext();
}

void ColorSelectController::OnSelectColor(int i) {
    SelectedColor = i;
    GameModel::SetPlayerColor(i);
    OnColorSelected.Raise();
}

void ColorSelectController::OnButtonNext() {
    engine::SceneManager::LoadScene(kNextScene);
    if (_loadingUI) _loadingUI->SetActive(true);
    GameModel::SetPlayerColorSet(true);
}

void ColorSelectController::Reflect(engine::ClassBuilder<ColorSelectController>& c) {
    c.Field("_loadingUI", &ColorSelectController::_loadingUI)
        .Method("OnSelectColor", &ColorSelectController::OnSelectColor)
        .Method("OnButtonNext", &ColorSelectController::OnButtonNext);
}

}  // namespace kestrune
