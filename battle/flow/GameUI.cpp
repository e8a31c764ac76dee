/*
 * Switches the battle screen's panels and covers on and off through Show, which ignores unset
 * references. The panel setters first hide the deployment, battle and pause panels and then show
 * one, so those three never stay up together after a switch. The level and gold texts are copied
 * from the static GameModel when the methods here run, not bound to it.
 */
#include "battle/flow/GameUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "model/GameModel.h"

namespace kestrune {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool value) {
    if (engine::GameObject* o = go.get()) o->SetActive(value);
}

}  // namespace

void GameUI::Reflect(engine::ClassBuilder<GameUI>& c) {
    c.Field("_gameUI", &GameUI::_gameUI)
        .Field("_battleUI", &GameUI::_battleUI)
        .Field("_pauseUI", &GameUI::_pauseUI)
        .Field("_victoryUI", &GameUI::_victoryUI)
        .Field("_youLostUI", &GameUI::_youLostUI)
        .Field("_blackLoadingOverlay", &GameUI::_blackLoadingOverlay)
        .Field("_blackLoadingTemp", &GameUI::_blackLoadingTemp)
        .Field("_levelText", &GameUI::_levelText)
        .Field("_goldText", &GameUI::_goldText);
    c.Method("HideAllPanels", &GameUI::HideAllPanels)
        .Method("SetBattleUI", &GameUI::SetBattleUI)
        .Method("SetPausedUI", &GameUI::SetPausedUI)
        .Method("SetVictoryUI", &GameUI::SetVictoryUI)
        .Method("SetYouLostUI", &GameUI::SetYouLostUI)
        .Method("SetBlackLoadingTemp", &GameUI::SetBlackLoadingTemp)
        .Method("SetBlackOverlay", &GameUI::SetBlackOverlay)
        .Method("UpdateGold", &GameUI::UpdateGold);
}

// Instance is published at creation as well, so the level flow's first frames find it whichever of the
// two starts first.
void GameUI::Awake() { Instance = this; }

void GameUI::Start() {
    Show(_blackLoadingOverlay, true);
    Show(_blackLoadingTemp, false);
    Instance = this;
    // Read once per scene: the level that a victory stores appears only when the next scene
    // starts.
    if (engine::Text* t = _levelText.get()) t->text = "Level " + std::to_string(GameModel::StoredLevel());
}

void GameUI::OnDestroy() {
    // A newer GameUI may already have taken Instance, and its reference must survive this one's
    // destruction.
    if (Instance.get() == this) Instance = nullptr;
}

// The victory and defeat panels are not touched, so a panel shown at the end of a battle stays up.
void GameUI::HideAllPanels() {
    Show(_gameUI, false);
    Show(_battleUI, false);
    Show(_pauseUI, false);
}

void GameUI::SetBattleUI() {
    HideAllPanels();
    Show(_battleUI, true);
}

void GameUI::SetPausedUI() {
    HideAllPanels();
    Show(_pauseUI, true);
}

void GameUI::SetVictoryUI() {
    HideAllPanels();
    Show(_victoryUI, true);
}

void GameUI::SetYouLostUI() {
    HideAllPanels();
    Show(_youLostUI, true);
}

void GameUI::SetBlackLoadingTemp() { Show(_blackLoadingTemp, true); }

void GameUI::SetBlackOverlay() { Show(_blackLoadingOverlay, true); }

void GameUI::UpdateGold() {
    // The factor affects only the display: a Gold of 25 reads "250" while the model keeps 25.
    if (engine::Text* t = _goldText.get()) t->text = std::to_string(GameModel::Gold * 10);
}

}  // namespace kestrune
