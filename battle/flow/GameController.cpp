/*
 * Runs a battle as a small state machine: Update calls one stored action, which OnBattlePlay,
 * Victory and SetYouLost swap to move the battle on. The troop and target lists are kept in the
 * static GameModel, so they outlive a scene and have to be reset before new units register.
 * Delayed steps are started with Invoke by method name and must therefore stay registered in
 * Reflect under exactly those names. The UI, the sounds and the formation grid are reached through
 * their Instance references and skipped when absent.
 */
#include "battle/flow/GameController.h"

#include <string>

#include "battle/deployment/CharacterManager.h"
#include "battle/deployment/FormationButtonsVisuals.h"
#include "battle/flow/GameUI.h"
#include "battle/flow/Notifications.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "model/BattleNews.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"
#include "model/PublishedState.h"
#include "model/ResourceSpawner.h"
#include "model/UnitsRegistry.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

namespace {

constexpr const char* kArmyGroupPath = "EnemyArmies/AddedEnemiesArmy";
constexpr const char* kNormalPath = "EnemyArmies/AddedEnemiesNormal";
constexpr const char* kNormalAPath = "EnemyArmies/AddedEnemiesNormalA";
constexpr const char* kNormalBPath = "EnemyArmies/AddedEnemiesNormalB";
constexpr const char* kNormalCPath = "EnemyArmies/AddedEnemiesNormalC";
constexpr const char* kNormalDPath = "EnemyArmies/AddedEnemiesNormalD";
constexpr const char* kNormal2Path = "EnemyArmies/AddedEnemiesNormal2";
constexpr const char* kNormal3Path = "EnemyArmies/AddedEnemiesNormal3";

// The main camera's world x; a scene without one places waves around x = 0.
float CameraX() {
    if (engine::Camera* cam = engine::Camera::main()) return cam->transform()->position().x;
    engine::Debug::LogError("GameController: no main camera; reinforcements are placed around x = 0");
    return 0.0f;
}

// The side rule of a wave: cx + whenAgreeing when `s` and "the camera is on the right" agree, else cx + otherwise.
float SideX(bool s, float whenAgreeing, float otherwise) {
    // With the camera at x -500 (not right) and `s` false the two agree, so SideX(false, 70, -70)
    // gives -430; at x -400 they disagree and it gives -470.
    const float cx = CameraX();
    const bool right = cx > GameController::kCameraSideX;
    return s == right ? cx + whenAgreeing : cx + otherwise;
}

void Switch(const engine::Ref<engine::Component>& c, bool value) {
    if (engine::Component* comp = c.get()) comp->SetEnabled(value);
}

}  // namespace

void GameController::Reflect(engine::ClassBuilder<GameController>& c) {
    c.Field("_inertia", &GameController::_inertia).Field("_moveCamera", &GameController::_moveCamera);
    c.Method("OnBattlePlay", &GameController::OnBattlePlay)
        .Method("OnButtonPause", &GameController::OnButtonPause)
        .Method("OnButtonResume", &GameController::OnButtonResume)
        .Method("OnRestart", &GameController::OnRestart)
        .Method("ReloadLevel", &GameController::ReloadLevel)
        .Method("ClearPlayerCharacters", &GameController::ClearPlayerCharacters)
        .Method("SetVictoryUI", &GameController::SetVictoryUI)
        .Method("SetYouLostUI", &GameController::SetYouLostUI)
        .Method("SetYouLost", &GameController::SetYouLost)
        .Method("OrderAllAttack", &GameController::OrderAllAttack);
}

void GameController::Awake() {
    if (!appStartLogged) {
        EventLogger::LogEvent("Start App");
        appStartLogged = true;
    }
    EventLogger::LogEvent("Start Level");
    Instance = this;
    // Copies this controller's still false flag into the shared mirror, so that a value left by an
    // earlier battle does not carry over.
    GameControllerState::game1SecPassed = game1SecPassed;
    // OnRestart leaves the time scale alone, so a battle restarted while paused gets its running
    // clock back here.
    engine::Time::timeScale = 1.0f;
    GameModel::ResetBattle();
    EventLogger::Init();
    UnitsRegistry::Init();
    EnterDeployPhase();
}

void GameController::Start() {
    GameModel::RaiseBattleSceneStarted();
    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
}

void GameController::Update() { updateAction(); }

void GameController::OnDestroy() {
    // If another controller has already taken Instance, the old one must not clear the new one's
    // reference or flag.
    if (Instance.get() != this) return;
    Instance = nullptr;
    GameControllerState::game1SecPassed = false;
}

// The phase is read from the stored action itself, so there is no second state to keep in step;
// whatever is neither battle nor idle counts as "deploy".
const char* GameController::PhaseName() const {
    if (updateAction.Is(&GameController::BattleTick)) return "battle";
    if (updateAction.Is(&GameController::IdleTick)) return "ended";
    return "deploy";
}

void GameController::EnterDeployPhase() { updateAction = {this, &GameController::DeployTick}; }

void GameController::DeployTick() {
    if (GameUI* ui = GameUI::Instance.get()) ui->UpdateGold();
}

int GameController::ChooseArmyNumber(int level) {
    if (level < 0) {
        engine::Debug::LogErrorf("GameController: stored level {} is negative; the battle uses army 0", level);
        return 0;
    }
    if (level < GameModel::HighLevel) return level;
    // Each army gets half of the chance its predecessors left over: draws of 0.3 and 0.8 refuse
    // the first and pick HighLevel + 2. Four refusals fall through to HighLevel.
    for (int army = GameModel::HighLevel + 1; army <= GameModel::HighLevel + 4; ++army)
        if (engine::Random::value() > 0.5f) return army;
    return GameModel::HighLevel;
}

void GameController::OnBattlePlay() {
    if (!updateAction.Is(&GameController::DeployTick)) {
        // The play button lives on the deployment panel; a second press would bring a second army.
        engine::Debug::LogWarning("GameController.OnBattlePlay: the battle has already started; ignored");
        return;
    }
    if (GameUI* ui = GameUI::Instance.get()) ui->SetBlackLoadingTemp();
    if (GameModel::PlayerTroops.empty()) {
        Notifications::ShowNotification("Kestrune", "Please add some units first! :)");
        return;
    }
    const int army = ChooseArmyNumber(GameModel::StoredLevel());
    ResourceSpawner::Spawn(std::string(kArmyPath) + std::to_string(army), engine::Vector3(0.0f, 0.0f, 0.0f));
    if (GameUI* ui = GameUI::Instance.get()) ui->SetBattleUI();
    if (FormationButtonsVisuals* grid = FormationButtonsVisuals::Instance.get()) grid->HideButtons();
    // The order follows the spawn by a short delay, so units that register in the meantime are
    // there when it is given.
    Invoke("OrderAllAttack", kOrderDelay);
    Switch(_inertia, true);
    Switch(_moveCamera, true);
    // From here on a further press is turned away by the test at the top. The spawned army must
    // have registered by the first check, because an empty PlayerTargets counts as a beaten enemy.
    updateAction = {this, &GameController::BattleTick};
}

void GameController::BattleTick() {
    secondTimer += engine::Time::deltaTime;
    // Frames of 0.4 s add up to 0.4, 0.8 and 1.2, so the third one runs the check and the next
    // count starts from 0.
    if (!(secondTimer > 1.0f)) return;
    secondTimer = 0.0f;
    game1SecPassed = true;
    // Only the current controller writes the mirror; one that has been replaced cannot mark the
    // new battle as running.
    if (Instance.get() == this) GameControllerState::game1SecPassed = true;

    const bool editorShortcut = engine::Application::isEditor && engine::Input::GetKeyDown("v");
    // The editor key stands in for an empty enemy list, so it can bring a wave as well as a
    // victory.
    if (GameModel::PlayerTargets.empty() || editorShortcut) {
        const bool strongArmy = GameModel::PlayerNonHumanTroops.size() > 4 || GameModel::PlayerHumanTroops.size() > 12;
        // The random value is drawn only for a strong army, and before the level is tested, so
        // reordering these conditions changes the random sequence. The test is repeated whenever
        // the enemy list is empty, so several waves can follow one another.
        if (strongArmy && engine::Random::value() < 0.9f && GameModel::StoredLevel() > 8) {
            SendReinforcements();
            return;
        }
        Victory();
        return;
    }
    if (GameModel::PlayerTroops.empty()) SetYouLost();
}

void GameController::SendReinforcements() {
    const int level = GameModel::StoredLevel();
    // The counts are taken once, so every decision below rests on the same army size.
    const std::size_t nonHuman = GameModel::PlayerNonHumanTroops.size();
    const std::size_t human = GameModel::PlayerHumanTroops.size();

    std::string placed;  // for the log line: what came where
    auto spawn = [&placed](const char* path, const engine::Vector3& at) {
        ResourceSpawner::Spawn(path, at);
        placed += fmt::format("{}{} at x {}", placed.empty() ? "" : ", ", path, at.x);
    };

    // Stays false when no army group comes, and the side of the normal group then depends on the
    // camera alone.
    bool s = false;
    if (nonHuman > 5 || human > 22) {
        s = engine::Random::value() > 0.5f;
        const engine::Vector3 at(SideX(s, -70.0f, 70.0f), 0.0f, 0.0f);
        spawn(kArmyGroupPath, at);
        // The two extra groups are drawn independently and share the first one's position: above
        // level 30 all three come with a chance of 1/4.
        if (level > 15 && engine::Random::value() > 0.5f) spawn(kArmyGroupPath, at);
        if (level > 30 && engine::Random::value() > 0.5f) spawn(kArmyGroupPath, at);
    }

    // The offsets have the opposite signs to those of the army group, so the two arrive on either
    // side of the camera, 140 apart.
    float x = SideX(s, 70.0f, -70.0f);
    const char* group = nullptr;
    // Each branch makes its own draw, and makes it before its level test, so a level that is too
    // low passes its share on. Above level 35 the chances are 1/2, 1/4, 1/8, 1/16 and 1/16; at
    // level 20 or below only Normal (1/2), B (1/4) and D (1/4) can come.
    if (engine::Random::value() > 0.5f)
        group = kNormalPath;
    else if (engine::Random::value() > 0.5f && level > 35)
        group = kNormalAPath;
    else if (engine::Random::value() > 0.5f)
        group = kNormalBPath;
    else if (engine::Random::value() > 0.5f && level > 20)
        group = kNormalCPath;
    else {
        group = kNormalDPath;
        x = SideX(s, 110.0f, -110.0f);
    }
    const engine::Vector3 at(x, 0.0f, 0.0f);
    spawn(group, at);
    // These groups add to the chosen one at the same position: 14 non-human troops at level 31
    // bring all three.
    if (nonHuman > 10 || GameModel::PlayerStrongTroops.size() > 2) spawn(kNormal2Path, at);
    if (nonHuman > 13) spawn(kNormal3Path, at);
    if (level > 30) spawn(kNormalPath, at);

    GameModel::ReinforcementsSent = true;
    ++_wavesSent;
    engine::Debug::Logf("Reinforcement wave {}: {}", _wavesSent, placed);
    Invoke("OrderAllAttack", kOrderDelay);
}

void GameController::OrderAllAttack() {
    GameModel::SetPlayerAttack();
    GameModel::SetEnemyAttack();
}

void GameController::Victory() {
    // Raised before the new level is stored, so a subscriber that reads the level during the event
    // gets the one just won.
    GameModel::RaiseBattleWon();
    Invoke("SetVictoryUI", kVictoryUIDelay);
    GameModel::StopPlayerArmy();
    Invoke("ReloadLevel", kVictoryReloadDelay);
    BattleNews::OnLevelFlowBattleEnded.Raise();
    const int level = GameModel::StoredLevel() + 1;
    GameModel::SetStoredLevel(level);
    // Integer division puts levels into bands of ten: 24 logs "20", and 2 to 9 log "00".
    EventLogger::LogEvent("Level_By10 " + std::to_string(level / 10) + "0");
    // Ends the checks; otherwise the next one would find the enemy list still empty and could
    // raise the level again.
    updateAction = {this, &GameController::IdleTick};
}

void GameController::SetYouLost() {
    engine::Time::timeScale = 1.0f;
    BattleNews::OnLevelFlowBattleEnded.Raise();
    Invoke("SetYouLostUI", kDefeatUIDelay);
    // Leaves the defeat panel 0.5 s on screen, against 3 s for the victory panel.
    Invoke("ReloadLevel", kDefeatReloadDelay);
    GameModel::StopEnemyArmy();
    updateAction = {this, &GameController::IdleTick};
}

void GameController::SetVictoryUI() {
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayVictorySound();
    if (GameUI* ui = GameUI::Instance.get()) ui->SetVictoryUI();
}

void GameController::SetYouLostUI() {
    if (GameUI* ui = GameUI::Instance.get()) ui->SetYouLostUI();
}

void GameController::OnButtonPause() {
    // Update still runs during a pause, but a zero deltaTime adds nothing to the battle timer, so
    // no check comes due.
    engine::Time::timeScale = 0.0f;
    Switch(_inertia, false);
    Switch(_moveCamera, false);
    if (GameUI* ui = GameUI::Instance.get()) ui->SetPausedUI();
}

void GameController::OnButtonResume() {
    engine::Time::timeScale = 1.0f;
    Switch(_inertia, true);
    Switch(_moveCamera, true);
    if (GameUI* ui = GameUI::Instance.get()) ui->SetBattleUI();
}

void GameController::OnRestart() {
    if (GameUI* ui = GameUI::Instance.get()) ui->SetBlackOverlay();
    ReloadLevel();
}

void GameController::ReloadLevel() {
    // The music survives scene loads, which only root objects can.
    if (engine::GameObject* music = engine::GameObject::Find("Music")) music->transform()->SetParent(nullptr);
    if (CharacterManager* deployment = CharacterManager::Instance.get()) deployment->UnitSelectAction.Clear();
    engine::SceneManager::LoadScene(kBattleScene);
}

void GameController::ClearPlayerCharacters() {
    // Walks a copy, because RemovePlayerTroop changes the list it was taken from.
    const GameModel::TransformList units = GameModel::PlayerTroops;
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        engine::Transform* unit = it->get();
        if (!unit) continue;
        // The unit leaves the lists before it is destroyed, so the count logged below does not
        // depend on when Destroy takes effect.
        GameModel::RemovePlayerTroop(unit);
        engine::Destroy(unit->gameObject());
    }
    if (FormationButtonsVisuals* grid = FormationButtonsVisuals::Instance.get()) grid->RestartButtons();
    GameModel::ResetGold();
    engine::Debug::Log(" GameModel.PlayerTroops = " + std::to_string(GameModel::PlayerTroops.size()));
}

}  // namespace kestrune
