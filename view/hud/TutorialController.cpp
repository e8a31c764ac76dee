/*
 * Leads the player through the first mission as a small state machine whose state is the handler
 * bound to _tutorialAction. A Step method shows its hints and binds a check, which Update runs
 * each frame. Once its goal is met, the check calls ResetStep to go idle and schedules the next
 * step with Invoke. The order is swipe, miners, soldiers, attack; the attack step ends through a
 * GameModel event instead of a counter.
 */
#include "view/hud/TutorialController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "model/BattleNews.h"
#include "model/GameModel.h"
#include "view/camera/Inertia.h"

namespace kestrune {

namespace {
// Tolerates null, so a hint left unassigned in content is skipped without a check at the call.
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

// Both the mission index and the stored zone must be 0; mission 0 of a later zone does not count.
bool TutorialController::IsFirstMission() { return GameModel::MissionIndex == 0 && GameModel::StoredZone() == 0; }

void TutorialController::ListenForNews() {
    // The counters' own addresses are the owner keys, so the subscriptions are made once.
    if (!BattleNews::OnTutorialGoldMinerRequested.IsSubscribed(&TrainedGoldMiners))
        BattleNews::OnTutorialGoldMinerRequested.Subscribe(&TrainedGoldMiners, [] { ++TrainedGoldMiners; });
    if (!BattleNews::OnTutorialSoldierRequested.IsSubscribed(&TrainedSoldiers))
        BattleNews::OnTutorialSoldierRequested.Subscribe(&TrainedSoldiers, [] { ++TrainedSoldiers; });
}

void TutorialController::OnEnable() {
    if (IsFirstMission()) GameModel::OnPlayerArmyAttack.Subscribe(this, &TutorialController::OnAttackSelected);
}

// Leaves the event whatever the mission is now: a won battle raises "LEVEL" before the scene goes, and a
// subscription left behind would outlive this component.
void TutorialController::OnDisable() {
    // Repeats until Unsubscribe reports nothing more to remove, which also clears duplicate
    // subscriptions under this key.
    while (GameModel::OnPlayerArmyAttack.Unsubscribe(this)) {
    }
}

void TutorialController::Start() {
    // Static counters carry over from an earlier battle and would complete the training steps at
    // once if they were not zeroed.
    TrainedGoldMiners = 0;
    TrainedSoldiers = 0;
    // Comes before the mission check because Update calls _tutorialAction in every mission;
    // elsewhere it stays idle with the hints hidden.
    ResetStep();
    if (!IsFirstMission()) return;
    // The UI is hidden twice, the second time 0.1 s after StepSwipe starts, in case something has
    // shown it since the first. It then stays hidden until StepTrainMiners turns it on.
    Invoke("HideGameUI", 0.1f);
    Invoke("HideGameUI", 1.6f);
    Invoke("StepSwipe", 1.5f);
    SetActive(_unitActions, false);
}

void TutorialController::Update() { _tutorialAction(); }

// Leaves _gameUI and _unitActions as they are, so panels already unlocked stay visible between
// steps. Pending Invoke calls are not cancelled either.
void TutorialController::ResetStep() {
    _tutorialAction = {this, &TutorialController::Idle};
    HideAll();
}

void TutorialController::HideAll() {
    HideText();
    SetActive(_castleIcons, false);
    SetActive(_arrowSoldier, false);
    SetActive(_arrowGoldMiner, false);
    SetActive(_arrowSwipeR, false);
    SetActive(_arrowSwipeL, false);
    SetActive(_arrowAttack, false);
}

void TutorialController::ShowText(const std::string& text) {
    if (_tutorialText) _tutorialText->text = text;
    SetActive(_tutorialTextPanel, true);
}

void TutorialController::HideText() { SetActive(_tutorialTextPanel, false); }

void TutorialController::StepSwipe() {
    SetActive(_arrowSwipeR, true);
    SetActive(_arrowSwipeL, false);
    _tutorialAction = {this, &TutorialController::CheckSwipe};
    ShowText("Swipe!");
    SetActive(_castleIcons, true);
}

void TutorialController::StepTrainMiners() {
    SetActive(_arrowGoldMiner, true);
    SetActive(_gameUI, true);
    _tutorialAction = {this, &TutorialController::CheckMiners};
    ShowText("Train 2 Gold Miners");
}

void TutorialController::StepTrainSoldiers() {
    SetActive(_arrowSoldier, true);
    SetActive(_gameUI, true);
    _tutorialAction = {this, &TutorialController::CheckSoldiers};
    ShowText("Train 3 Soldiers");
}

void TutorialController::StepAttack() {
    _tutorialAction = {this, &TutorialController::WaitAttack};
    SetActive(_arrowAttack, true);
}

void TutorialController::HideGameUI() { SetActive(_gameUI, false); }

void TutorialController::ShowUnitActionsPanel() { SetActive(_unitActions, true); }

// Two stages kept in reachedEnemyCastle: first the enemy end, then back to the player's. With
// markers at 0 and 100, the camera object must pass 93 and then drop below 10. The first stage
// returns early, so the second is tested from the next frame on.
void TutorialController::CheckSwipe() {
    const Inertia* swipe = Inertia::Instance.get();
    if (!swipe) {
        if (!_reportedInertia)
            engine::Debug::LogError("TutorialController: the scene's camera has no Inertia to swipe");
        _reportedInertia = true;
        return;
    }
    if (!reachedEnemyCastle) {
        if (swipe->CameraNearEnemyCastle()) reachedEnemyCastle = true;
        // Turns the hint round once, unless the left arrow is already showing.
        if (reachedEnemyCastle && !(_arrowSwipeL && _arrowSwipeL->activeSelf())) {
            SetActive(_arrowSwipeR, false);
            SetActive(_arrowSwipeL, true);
            ShowText("Swipe!");
        }
        return;
    }
    if (swipe->CameraNearPlayerCastle()) {
        // Going idle first stops this check from running again during the delay, which would
        // schedule the next step every frame.
        ResetStep();
        Invoke("StepTrainMiners", 1.0f);
    }
}

void TutorialController::CheckMiners() {
    // Passes at the second request. The count runs from Start, so requests made before this step
    // was shown count as well; the same holds for soldiers, where the third request passes.
    if (TrainedGoldMiners <= 1) return;
    ResetStep();
    Invoke("StepTrainSoldiers", 1.0f);
}

void TutorialController::CheckSoldiers() {
    if (TrainedSoldiers <= 2) return;
    ResetStep();
    // The panel appears one second before the arrow of StepAttack. In the meantime the state is
    // idle, and an attack order then does not advance the tutorial.
    Invoke("ShowUnitActionsPanel", 26.0f);
    Invoke("StepAttack", 27.0f);
}

// The event can arrive during any step, so it is ignored unless the attack step is the one
// waiting.
void TutorialController::OnAttackSelected() {
    if (_tutorialAction.Is(&TutorialController::WaitAttack)) ResetStep();
}

// Derived from the bound handler, so it cannot disagree with what Update runs. During the delay
// between two steps it gives "Idle".
const char* TutorialController::StepName() const {
    if (_tutorialAction.Is(&TutorialController::CheckSwipe)) return "CheckSwipe";
    if (_tutorialAction.Is(&TutorialController::CheckMiners)) return "CheckMiners";
    if (_tutorialAction.Is(&TutorialController::CheckSoldiers)) return "CheckSoldiers";
    if (_tutorialAction.Is(&TutorialController::WaitAttack)) return "WaitAttack";
    return "Idle";
}

void TutorialController::Reflect(engine::ClassBuilder<TutorialController>& c) {
    c.Field("_tutorialText", &TutorialController::_tutorialText)
        .Field("_tutorialTextPanel", &TutorialController::_tutorialTextPanel)
        .Field("_castleIcons", &TutorialController::_castleIcons)
        .Field("_arrowSwipeR", &TutorialController::_arrowSwipeR)
        .Field("_arrowSwipeL", &TutorialController::_arrowSwipeL)
        .Field("_arrowGoldMiner", &TutorialController::_arrowGoldMiner)
        .Field("_arrowSoldier", &TutorialController::_arrowSoldier)
        .Field("_arrowAttack", &TutorialController::_arrowAttack)
        .Field("_gameUI", &TutorialController::_gameUI)
        .Field("_unitActions", &TutorialController::_unitActions);
    // The names passed to Invoke above are all registered here, so renaming a method means
    // changing both strings.
    c.Method("StepSwipe", &TutorialController::StepSwipe)
        .Method("StepTrainMiners", &TutorialController::StepTrainMiners)
        .Method("StepTrainSoldiers", &TutorialController::StepTrainSoldiers)
        .Method("StepAttack", &TutorialController::StepAttack)
        .Method("HideGameUI", &TutorialController::HideGameUI)
        .Method("ShowUnitActionsPanel", &TutorialController::ShowUnitActionsPanel)
        .Method("ResetStep", &TutorialController::ResetStep)
        .Method("OnAttackSelected", &TutorialController::OnAttackSelected);
}

}  // namespace kestrune
