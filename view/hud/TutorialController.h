#pragma once
// TutorialController: the first mission's tutorial in the battle scene. It runs only in the first
// mission (MissionIndex 0 at "LEVEL" 0); elsewhere it hides its objects and stays idle. Its current step
// is a stored action called every frame:
//
//   step            entered by                     on entry                                leaves when
//   idle            set-up, ResetStep              every tutorial object hidden            —
//   swipe           StepSwipe, 1.5 s after set-up  right arrow, "Swipe!", castle icons     the camera is back at the
//                                                                                          player's castle after
//                                                                                          reaching the enemy's
//   train miners    StepTrainMiners (1 s later)    miner arrow, game UI, "Train 2 Gold     2 gold-miner requests
//                                                  Miners"
//   train soldiers  StepTrainSoldiers (1 s later)  soldier arrow, game UI, "Train 3        3 soldier requests
//                                                  Soldiers"
//   attack          StepAttack, 27 s later (the    attack arrow                            the next attack order
//                   order panel at 26 s)
//
// The swipe step asks the camera's Inertia (Instance) whether it is near either castle; reaching the
// enemy's turns the arrow from right to left. The game UI is hidden at 0.1 s and 1.6 s (HideGameUI), so
// it stays hidden through the swipe step, and the army-order panel until ShowUnitActionsPanel. The
// request counters are reset at every set-up; the deployment's requests in the first mission add to them
// through BattleNews (see ListenForNews). The attack order ends the tutorial only in its own step: an order given in
// the 27 s before does not.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/StoredAction.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kestrune {

class TutorialController : public engine::Component {
public:
    inline static int TrainedGoldMiners = 0;
    inline static int TrainedSoldiers = 0;

    // Subscribes the two counters to the deployment's first-mission requests for the rest of the
    // process; the view folder's registration calls it, and a second call does nothing.
    static void ListenForNews();

    engine::Ref<engine::Text> _tutorialText;
    engine::Ref<engine::GameObject> _tutorialTextPanel;
    engine::Ref<engine::GameObject> _castleIcons;
    engine::Ref<engine::GameObject> _arrowSwipeR;
    engine::Ref<engine::GameObject> _arrowSwipeL;
    engine::Ref<engine::GameObject> _arrowGoldMiner;
    engine::Ref<engine::GameObject> _arrowSoldier;
    engine::Ref<engine::GameObject> _arrowAttack;
    engine::Ref<engine::GameObject> _gameUI;
    engine::Ref<engine::GameObject> _unitActions;

    bool reachedEnemyCastle = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ResetStep();
    void HideAll();
    void ShowText(const std::string& text);
    void HideText();

    void StepSwipe();
    void StepTrainMiners();
    void StepTrainSoldiers();
    void StepAttack();
    void HideGameUI();
    void ShowUnitActionsPanel();

    void OnAttackSelected();

    // The name of the current step's check ("Idle", "CheckSwipe", "CheckMiners", "CheckSoldiers",
    // "WaitAttack").
    const char* StepName() const;
    static bool IsFirstMission();

    static void Reflect(engine::ClassBuilder<TutorialController>& c);

private:
    void Idle() {}
    void CheckSwipe();
    void CheckMiners();
    void CheckSoldiers();
    void WaitAttack() {}

    engine::StoredAction<TutorialController> _tutorialAction{this, &TutorialController::Idle};
    bool _reportedInertia = false;
};

}  // namespace kestrune
