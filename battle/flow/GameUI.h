#pragma once
// GameUI: switches the panels of the level-flow battle screen. It has no logic of its own: the level flow
// (GameController) calls it at each phase change and refreshes the gold text every deployment frame.
//
// Before its first frame: the black loading overlay shown, the temporary black cover hidden, Instance
// set, the level label "Level <StoredLevel>".
//   HideAllPanels:        hides the deployment, battle and pause interfaces.
//   SetBattleUI / SetPausedUI / SetVictoryUI / SetYouLostUI: HideAllPanels, then that one shown.
//   SetBlackLoadingTemp:  the temporary cover shown (play button).
//   SetBlackOverlay:      the loading overlay shown (restart).
//   UpdateGold:           the gold text := GameModel::Gold × 10.
// Nothing hides the victory or defeat panels or the covers again: the scene is reloaded or left after
// them. Covers fade (or switch off) by their own content. Unset objects are skipped.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kestrune {

class GameUI : public engine::Component {
public:
    inline static engine::Ref<GameUI> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void HideAllPanels();
    void SetBattleUI();
    void SetPausedUI();
    void SetVictoryUI();
    void SetYouLostUI();
    void SetBlackLoadingTemp();
    void SetBlackOverlay();
    void UpdateGold();

    static void Reflect(engine::ClassBuilder<GameUI>& c);

    // Content.
    engine::Ref<engine::GameObject> _gameUI;
    engine::Ref<engine::GameObject> _battleUI;
    engine::Ref<engine::GameObject> _pauseUI;
    engine::Ref<engine::GameObject> _victoryUI;
    engine::Ref<engine::GameObject> _youLostUI;
    engine::Ref<engine::GameObject> _blackLoadingOverlay;
    engine::Ref<engine::GameObject> _blackLoadingTemp;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _goldText;
};

}  // namespace kestrune
