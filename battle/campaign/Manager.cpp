/*
 * Runs a campaign battle from scene start to the change of scene. Start spawns the location,
 * collects the screen objects and records the castles' starting strength; Update then measures the
 * castles each frame, refreshes the screen and turns the results into the gameOver and victory
 * flags. Buttons and the units' news mostly just set state, which the next Update acts on. Private
 * latches make each ending start once, and delayed steps are called by their reflected names.
 */
#include "battle/campaign/Manager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "battle/deployment/CharacterManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/BattleNews.h"
#include "model/GameModel.h"
#include "model/LocationInfo.h"
#include "model/PublishedState.h"
#include "model/ResourceSpawner.h"
#include "model/UnitsRegistry.h"
#include "units/character/Character.h"
#include "units/field/Castle.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

namespace {

using engine::GameObject;

// These tags serve the units label only; castle sections are found by the tags that Castle
// defines.
constexpr const char* kKnightTag = "Knight";
constexpr const char* kEnemyTag = "Enemy";

// A live object by name: an active one first (as GameObject::Find), else an inactive one, since content
// may keep a panel hidden until it is needed.
GameObject* FindByName(std::string_view name) {
    if (GameObject* active = GameObject::Find(name)) return active;
    // An object already waiting for destruction is passed over, so the caller does not keep a
    // reference that is about to die.
    for (auto& go : engine::LiveObjects().objects())
        if (go->name == name && !go->isPendingDestroy()) return go.get();
    return nullptr;
}

// Called only during Start, so a missing object gives one message and not one per frame. Callers
// must accept null.
GameObject* FindLogged(std::string_view name) {
    GameObject* go = FindByName(name);
    if (!go) engine::Debug::LogErrorf("Manager: the battle screen has no object named '{}'", name);
    return go;
}

// A missing object is reported by FindLogged alone; the second message means that the object
// exists but lacks the component.
template <class T>
T* FindComponentLogged(std::string_view name, std::string_view className) {
    GameObject* go = FindLogged(name);
    if (!go) return nullptr;
    T* c = go->GetComponent<T>();
    if (!c) engine::Debug::LogErrorf("Manager: '{}' has no {} component", name, className);
    return c;
}

// Reads the object's own flag, not its parents'. A missing object counts as hidden, so this test
// alone cannot stop an ending from starting again.
bool IsShown(const GameObject* go) { return go && go->activeSelf(); }

void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// The text component on an object or under it (buttons and labels carry theirs on a child).
void SetChildText(GameObject* go, const std::string& text) {
    if (!go) return;
    if (auto* t = go->GetComponentInChildren<engine::Text>(true)) t->text = text;
}

// Broken sections are left out so that negative lives cannot eat into the others: lives of 120,
// -15 and 80 give 200. Objects with the tag but no Castle add nothing.
float SumLives(const char* tag) {
    float sum = 0.0f;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
        if (auto* castle = go->GetComponent<Castle>(); castle && castle->lives > 0.0f) sum += castle->lives;
    return sum;
}

// 750 left of 1000 gives 0.75. The zero test avoids a division by zero when no section stood at
// the start.
float Fill(float current, float start) { return start > 0.0f ? current / start : 0.0f; }

}  // namespace

void Manager::Reflect(engine::ClassBuilder<Manager>& c) {
    c.Field("destroyCastle", &Manager::destroyCastle)
        .Field("killEnemies", &Manager::killEnemies)
        .Field("timeSeconds", &Manager::timeSeconds)
        .Field("fadespeed", &Manager::fadespeed)
        .Field("Minimap", &Manager::Minimap);
    // LoadMap, LoadOutro and ShowVictory are also the strings given to Invoke below, so a rename
    // must change both places.
    c.Method("startGame", &Manager::startGame)
        .Method("openMissionPanel", &Manager::openMissionPanel)
        .Method("showHideUnits", &Manager::showHideUnits)
        .Method("showHideMinimap", &Manager::showHideMinimap)
        .Method("surrender", &Manager::surrender)
        .Method("endGame", &Manager::endGame)
        .Method("LoadOutro", &Manager::LoadOutro)
        .Method("LoadMap", &Manager::LoadMap)
        .Method("ShowVictory", &Manager::ShowVictory);
}

const LocationInfo& Manager::DefaultLocation() {
    // Lives for the whole process, like the map's records, so GameModel::LocationInfo may point at it.
    static const LocationInfo location("0_1", 0, 0, 0, 0, "Default", 6, false);
    return location;
}

// A castle mission hides the two numbers, and a number below 1 means that the goal is not set. For
// example, 10 kills and 0 seconds give "Kill 10 enemies."
std::string Manager::MissionText(bool destroyCastle, int killEnemies, int timeSeconds) {
    if (destroyCastle) return "Destroy castle of the opponent";
    const std::string k = std::to_string(killEnemies);
    const std::string t = std::to_string(timeSeconds);
    if (killEnemies < 1 && timeSeconds < 1) return "No mission";
    if (killEnemies < 1) return "Battle at least " + t + " seconds.";
    if (timeSeconds < 1) return "Kill " + k + " enemies.";
    return "- Kill " + k + " enemies. \n- Battle at least " + t + " seconds.";
}

bool Manager::IsFirstMission() { return GameModel::MissionIndex == 0 && GameModel::StoredZone() == 0; }

void Manager::ListenForNews() {
    // The counters' own addresses are the owner keys: each subscription is made once however often the
    // folder registers.
    if (!BattleNews::OnEnemyCastleFell.IsSubscribed(&victory))
        BattleNews::OnEnemyCastleFell.Subscribe(&victory, [] { victory = true; });
    if (!BattleNews::OnEnemyKilled.IsSubscribed(&enemiesKilled))
        BattleNews::OnEnemyKilled.Subscribe(&enemiesKilled, [] { enemiesKilled += 1; });
}

void Manager::Awake() {
    Instance = this;
    gameOver = false;
    victory = false;
    UnitsRegistry::Init();
    if (!GameModel::LocationInfo) GameModel::LocationInfo = &DefaultLocation();
}

void Manager::Start() {
    // The fallback is repeated here so that Start does not rely on the location set in Awake still
    // being there.
    const LocationInfo* location = GameModel::LocationInfo ? GameModel::LocationInfo : &DefaultLocation();
    engine::Debug::Log("GameModel.LocationInfo.BackgroundIndex = " + std::to_string(location->BackgroundIndex()));

    const engine::Vector3 origin(0.0f, 0.0f, 0.0f);
    const engine::Quaternion identity = engine::Quaternion::identity;
    // The castles must exist before SumCastleStrengths below. Without them the starting strengths
    // would be 0, and the first Update would read the player's castle as lost.
    ResourceSpawner::Spawn(kBackgroundPath + std::to_string(location->BackgroundIndex()), origin, identity);
    ResourceSpawner::Spawn(kEnemyCastlePath + std::to_string(location->EnemyCastleIndex()), origin, identity);
    ResourceSpawner::Spawn(kPlayerCastlePath + std::to_string(location->PlayerCastleIndex()), origin, identity);

    FindScreenObjects();
    engine::Time::timeScale = 0.0f;

    StartMenu = FindLogged("Start panel");
    gameOverPanel = FindLogged("Game over panel");
    victoryPanel = FindLogged("Victory panel");
    gamePanel = FindLogged("Game panel");
    Show(StartMenu, true);
    Show(gameOverPanel, false);
    Show(victoryPanel, false);
    Show(gamePanel, false);

    gameOver = false;
    victory = false;
    auto* startImage = StartMenu ? StartMenu->GetComponent<engine::Image>() : nullptr;
    // Without an image the alpha is 0, so the first Update ends the fade and hides the panel at
    // once.
    startPanelAlpha = startImage ? startImage->color.a : 0.0f;

    SumCastleStrengths();
    playerCastleStartStrength = playerCastleStrength;
    enemyCastleStartStrength = enemyCastleStrength;

    missionPanel = FindLogged("Mission");
    if (missionPanel) {
        GameObject* missionText = nullptr;
        // Looks at direct children only, and with several of the same name the last one is used.
        for (engine::Transform* child : missionPanel->transform()->children())
            if (child->gameObject()->name == "Mission text") missionText = child->gameObject();
        if (auto* text = missionText ? missionText->GetComponent<engine::Text>() : nullptr)
            text->text = MissionText(destroyCastle, killEnemies, timeSeconds);
        else
            engine::Debug::LogError("Manager: 'Mission' has no child 'Mission text' with a Text component");
        Show(missionPanel, false);
    }

    battleTime = 0.0f;
    // Lifts the time stop set above, so the battle runs without waiting for a button.
    startGame();
}

void Manager::FindScreenObjects() {
    characterPanel = FindLogged("Character panel");
    showHideUnitsButton = FindLogged("Show/hide units");
    showHideMinimapButton = FindLogged("Show/hide minimap");
    unitsLabel = FindLogged("Amount of units label");
    playerCastleStrengthText = FindComponentLogged<engine::Text>("Player castle strength text", "Text");
    enemyCastleStrengthText = FindComponentLogged<engine::Text>("Enemy castle strength text", "Text");
    playerCastleStrengthBar = FindComponentLogged<engine::Image>("Player castle strength bar", "Image");
    enemyCastleStrengthBar = FindComponentLogged<engine::Image>("Enemy castle strength bar", "Image");
    // A bar shows its fill only as a filled image; content cannot set that (the component entry's "type"
    // key names the class), so the manager does.
    for (engine::Image* bar : {playerCastleStrengthBar.get(), enemyCastleStrengthBar.get()})
        if (bar) bar->type = engine::ImageType::Filled;
}

// A newer manager may already have taken Instance; clearing it without this test would drop that
// one.
void Manager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// The strengths are summed before the texts, bars and end tests use them, so all of these see the
// same values within a frame.
void Manager::Update() {
    const float dt = engine::Time::deltaTime;

    PayIncome();
    SumCastleStrengths();
    UpdateStrengthDisplays();

    battleTime += dt;
    if (playerCastleStrength <= 0.0f) gameOver = true;
    if (VictoryReached()) victory = true;

    if (gameOver && !IsShown(gameOverPanel) && !gameOverHandled) {
        // The latch is set before the panel is shown, so the return to the map is booked once.
        // From the next frame on, the branch below runs instead.
        gameOverHandled = true;
        Show(gamePanel, false);
        Show(gameOverPanel, true);
        Invoke("LoadMap", kDefeatToMapSeconds);
    } else if (gameOverHandled) {
        // A surrender stops time, and the timed return above waits on game time: count real time too, so
        // that the defeat still leads back to the map.
        defeatRealTime += engine::Time::unscaledDeltaTime;
        // With time running the booked LoadMap does the work; mapRequested keeps this path from
        // loading again on later frames.
        if (engine::Time::timeScale == 0.0f && defeatRealTime >= kDefeatToMapSeconds && !mapRequested) LoadMap();
    }
    if (victory && !IsShown(victoryPanel) && !victoryHandled) {
        victoryHandled = true;
        // Stored at once, not after the delay, so it does not depend on ShowVictory being reached.
        if (IsFirstMission()) GameModel::SetTutorialFinished(true);
        Invoke("ShowVictory", kVictoryPanelSeconds);
    }

    UpdateStartPanelFade();
    UpdateMinimap();
    UpdateUnitsLabel();
}

// Pays only below zero: a timer of 0.01 less a frame of 0.016 pays, and the next wait starts from
// a whole number with the overshoot dropped.
void Manager::PayIncome() {
    incomeTimer -= engine::Time::deltaTime;
    if (incomeTimer >= 0.0f) return;
    // The integer Range leaves out its upper bound, so this gives 5 to 9, and the wait below 5 to
    // 10 seconds.
    const int amount = engine::Random::Range(5, 10);
    if (CharacterManager* deployment = CharacterManager::Instance.get())
        deployment->AddGold(amount, false);
    else
        GameModel::Gold += amount;
    incomeTimer = static_cast<float>(engine::Random::Range(5, 11));
}

void Manager::SumCastleStrengths() {
    enemyCastleStrength = SumLives(Castle::kEnemyCastleTag);
    playerCastleStrength = SumLives(Castle::kPlayerCastleTag);
}

void Manager::UpdateStrengthDisplays() {
    // Truncation, not rounding: a sum of 1999.9 reads 1999.
    if (playerCastleStrengthText)
        playerCastleStrengthText->text = std::to_string(static_cast<long long>(std::trunc(playerCastleStrength)));
    if (enemyCastleStrengthText)
        enemyCastleStrengthText->text = std::to_string(static_cast<long long>(std::trunc(enemyCastleStrength)));
    if (enemyCastleStrengthBar)
        enemyCastleStrengthBar->fillAmount = Fill(enemyCastleStrength, enemyCastleStartStrength);
    if (playerCastleStrengthBar)
        playerCastleStrengthBar->fillAmount = Fill(playerCastleStrength, playerCastleStartStrength);
}

// Either the castle goal or the number goals can win. With 10 kills and 60 seconds set, both must
// hold, and a battle time of exactly 60 is not yet enough. With neither number set, met stays
// false.
bool Manager::VictoryReached() const {
    if (enemyCastleStrength <= 0.0f && destroyCastle) return true;
    const int k = killEnemies;
    const float t = static_cast<float>(timeSeconds);
    bool met = false;
    if (k >= 1 && timeSeconds >= 1)
        met = enemiesKilled >= k && battleTime > t;
    else if (k < 1 && timeSeconds >= 1)
        met = battleTime > t;
    else if (k >= 1)
        met = enemiesKilled == k;  // exactly: a jump past k in one frame does not count
    if (met) return true;
    // Decided at compile time, so the key does nothing outside the editor.
    if constexpr (engine::Application::isEditor) return engine::Input::GetKeyDown("v");
    return false;
}

void Manager::UpdateStartPanelFade() {
    // From alpha 1 at fadespeed 1, frames of 0.02 s take about 50 steps. The step that passes zero
    // writes 0 to the image, and the panel is hidden one frame later.
    if (startPanelFading && startPanelAlpha > 0.0f) {
        startPanelAlpha -= engine::Time::deltaTime * fadespeed;
        if (auto* image = StartMenu ? StartMenu->GetComponent<engine::Image>() : nullptr)
            image->color.a = std::max(startPanelAlpha, 0.0f);
    } else if (startPanelAlpha <= 0.0f && !startPanelDone) {
        startPanelFading = false;
        Show(StartMenu, false);
        if (!IsFirstMission()) Show(gamePanel, true);
        // Keeps later frames from hiding the start panel or showing the game panel again after
        // other code has changed them.
        startPanelDone = true;
    }
}

void Manager::UpdateMinimap() {
    if (!Minimap) return;
    // Covering the map leaves minimapShown alone, so the player's choice comes back when the last
    // panel closes.
    const bool covered =
        IsShown(StartMenu) || IsShown(gameOverPanel) || IsShown(victoryPanel) || SettingsState::IsMenuOpen();
    Minimap->SetActive(minimapShown && !covered);
}

void Manager::UpdateUnitsLabel() {
    if (!unitsLabel) return;
    const auto knights = GameObject::FindGameObjectsWithTag(kKnightTag);
    const auto enemies = GameObject::FindGameObjectsWithTag(kEnemyTag);
    // A knight without a Character counts in the total but not as selected, so the selected number
    // never exceeds the knights.
    const auto selected = std::count_if(knights.begin(), knights.end(), [](GameObject* go) {
        const Character* unit = go->GetComponent<Character>();
        return unit && unit->selected;
    });
    SetChildText(unitsLabel, "Player Units: " + std::to_string(knights.size()) + "  |  Enemy Units: " +
                                 std::to_string(enemies.size()) + "  |  Selected Units: " + std::to_string(selected));
}

void Manager::ShowVictory() {
    Show(gamePanel, false);
    Show(victoryPanel, true);
    if (const LocationInfo* location = GameModel::LocationInfo) {
        location->SetCompleted(true);
        location->LogCompletedOnce();
    }
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayVictorySound();
    // Both conditions are needed: index 5 in zone 3 leads to the outro, index 5 in zone 2 to the
    // map.
    if (GameModel::MissionIndex >= 5 && GameModel::StoredZone() == 3)
        Invoke("LoadOutro", kVictoryToSceneSeconds);
    else
        Invoke("LoadMap", kVictoryToSceneSeconds);
}

void Manager::LoadMap() {
    mapRequested = true;
    engine::SceneManager::LoadScene(kMapScene);
}

void Manager::LoadOutro() { engine::SceneManager::LoadScene(kOutroScene); }

// ---- buttons ----

void Manager::startGame() {
    // Only the children vanish at once; the panel stays active so that its image can fade.
    if (GameObject* start = StartMenu.get())
        for (engine::Transform* child : start->transform()->children()) child->gameObject()->SetActive(false);
    engine::Time::timeScale = 1.0f;
    startPanelFading = true;
}

void Manager::openMissionPanel() { Show(missionPanel, true); }

void Manager::showHideUnits() {
    if (!characterPanel) return;
    // The panel's own flag is the state here, so the label stays right even if other code has
    // hidden the panel.
    const bool shown = !characterPanel->activeSelf();
    characterPanel->SetActive(shown);
    SetChildText(showHideUnitsButton, shown ? "-" : "+");
}

// Flips the choice and the label only; UpdateMinimap applies it on its next run.
void Manager::showHideMinimap() {
    minimapShown = !minimapShown;
    SetChildText(showHideMinimapButton, minimapShown ? "-" : "+");
}

// Shows nothing itself: Update sees the flag and handles it like a fallen castle, then counts real
// time because the stopped clock would hold back the booked return.
void Manager::surrender() {
    engine::Time::timeScale = 0.0f;
    gameOver = true;
}

void Manager::endGame() { engine::Application::Quit(); }

}  // namespace kestrune
