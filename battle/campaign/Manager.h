#pragma once
// Manager: the campaign battle manager of the battle scene (on the scene object of "Game/CampaignBattle").
// It builds the chosen location, drives the battle screen's panels, pays passive gold, sums the castles'
// strength and decides the campaign ending. The level flow (GameController) runs beside it with an ending
// of its own; whichever loads a scene first ends the battle.
//
// Scene start. Awake: Instance := this; UnitsRegistry::Init; without a chosen location
// (GameModel::LocationInfo null) the default one (DefaultLocation: key "0_1", indexes 0, title "Default",
// 6 troops, no unit actions) is set, so every Start of the scene (deployment, army orders) sees a location.
// Start, in this order: the debug line "GameModel.LocationInfo.BackgroundIndex = <n>"; spawn at the origin
// "Backgrounds/Background<n>", "EnemyCastles/EnemyCastle<n>", "PlayerCastles/PlayerCastle<n>"; look up
// the named screen objects; time scale 0; the start panel shown, the game-over, victory and game panels
// hidden; gameOver, victory := false; the fade starts from the start panel image's alpha; start strengths
// := the current sums; the mission panel's child "Mission text" gets MissionText, the panel hidden;
// battleTime := 0; startGame (time scale 1, fade on). The castles and background are spawned in Start, not
// Awake, so that the level flow's ResetBattle (its Awake) has run before their covers and nuggets register.
//
// Every frame (Update), in this order:
//   1. passive income: incomeTimer (30 at construction) −= dt; below 0, AddGold(Random 5…9, no popup) of
//      the deployment controller (straight into GameModel::Gold when the scene has none) and incomeTimer
//      := Random 5…10 whole seconds;
//   2. strengths: the lives (> 0 only) of the active "Enemy Castle" / "Player Castle" sections (Castle);
//      the texts show them with the fraction dropped, the bars fill current ÷ start (0 for a start of 0);
//   3. battleTime += dt; player strength ≤ 0 sets gameOver; the victory test (VictoryReached) may set
//      victory;
//   4. defeat display once: game panel hidden, game-over panel shown, LoadMap ("Map") 3 s later;
//   5. victory once: in the first mission (MissionIndex 0, level 0) the tutorial is stored as finished;
//      ShowVictory 1.4 s later: game panel hidden, victory panel shown, the location stored as completed
//      and its completion logged once, the victory sound, then "Outro0" (MissionIndex ≥ 5 at level 3: the
//      last two locations of the last zone) or "Map" 4 s later;
//   6. the start panel fades by fadespeed alpha per second; at 0 it is hidden and the game panel shown
//      (except in the first mission, where the tutorial shows it);
//   7. Minimap is shown exactly while minimapShown is on and none of the start, game-over and victory
//      panels is shown (the settings panel joins that list once the settings menu exists);
//   8. the units label: "Player Units: <Knight>  |  Enemy Units: <Enemy>  |  Selected Units: <selected>".
// Timed steps run on game time. A surrender (time scale 0) shows the defeat panel at once; while time
// stays stopped, the return to the map comes after 3 s of real time instead (otherwise the surrender
// would leave the player on the game-over panel for ever).
//
// Screen objects are looked up by name among all live objects (active ones first, so a panel that content
// leaves hidden is still found); a missing one is logged once at scene start and its steps are skipped.
// The two strength bars are made filled images at scene start (content cannot set an Image's type).
// Content: "destroyCastle", "killEnemies", "timeSeconds", "fadespeed", "Minimap". Methods by name:
// startGame, openMissionPanel, showHideUnits, showHideMinimap, surrender, endGame, LoadOutro, LoadMap,
// ShowVictory.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kestrune {

class LocationInfo;

class Manager : public engine::Component {
public:
    static constexpr const char* kBackgroundPath = "Backgrounds/Background";
    static constexpr const char* kEnemyCastlePath = "EnemyCastles/EnemyCastle";
    static constexpr const char* kPlayerCastlePath = "PlayerCastles/PlayerCastle";
    static constexpr const char* kMapScene = "Map";
    static constexpr const char* kOutroScene = "Outro0";
    static constexpr float kFirstIncomeSeconds = 30.0f;
    static constexpr float kDefeatToMapSeconds = 3.0f;
    static constexpr float kVictoryPanelSeconds = 1.4f;
    static constexpr float kVictoryToSceneSeconds = 4.0f;

    // The manager of the running battle scene (absent when there is none).
    inline static engine::Ref<Manager> Instance;
    // The campaign battle is lost; cleared at scene start. Placement stops once it is set.
    inline static bool gameOver = false;
    // The campaign battle is won; cleared at scene start; set by the victory test and when an enemy
    // castle section that ends the battle breaks (BattleNews::OnEnemyCastleFell, see ListenForNews).
    inline static bool victory = false;
    // Enemy-side deaths since the process started (BattleNews::OnEnemyKilled, see ListenForNews); nothing
    // resets it (tests assign 0 themselves).
    inline static int enemiesKilled = 0;
    // The start panel ("Start panel"), found at scene start.
    inline static engine::Ref<engine::GameObject> StartMenu;

    // Content.
    bool destroyCastle = false;
    int killEnemies = 0;
    int timeSeconds = 0;
    float fadespeed = 1.0f;
    engine::Ref<engine::GameObject> Minimap;

    // Subscribes victory and enemiesKilled to the units' news for the rest of the process; the battle
    // folder's registration calls it, and a second call does nothing.
    static void ListenForNews();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons.
    void startGame();
    void openMissionPanel();
    void showHideUnits();
    void showHideMinimap();
    void surrender();
    void endGame();
    void LoadOutro();

    // The location a battle gets when it was not started from the map.
    static const LocationInfo& DefaultLocation();
    // The objectives panel's text for a set of mission settings.
    static std::string MissionText(bool destroyCastle, int killEnemies, int timeSeconds);

    // Read-only views of the running state (the HUD and tests).
    float IncomeTimer() const { return incomeTimer; }
    float BattleTime() const { return battleTime; }
    float PlayerCastleStrength() const { return playerCastleStrength; }
    float EnemyCastleStrength() const { return enemyCastleStrength; }
    bool MinimapShown() const { return minimapShown; }

    static void Reflect(engine::ClassBuilder<Manager>& c);

private:
    void SumCastleStrengths();
    void LoadMap();
    void ShowVictory();
    void PayIncome();
    void UpdateStrengthDisplays();
    // The mission objective of the settings (step 6.2 of the frame) or, in an editor build, the V key.
    bool VictoryReached() const;
    void UpdateStartPanelFade();
    void UpdateMinimap();
    void UpdateUnitsLabel();
    void FindScreenObjects();
    static bool IsFirstMission();

    float incomeTimer = kFirstIncomeSeconds;
    float battleTime = 0.0f;
    float playerCastleStrength = 0.0f;
    float enemyCastleStrength = 0.0f;
    float playerCastleStartStrength = 0.0f;
    float enemyCastleStartStrength = 0.0f;
    float startPanelAlpha = 0.0f;
    bool startPanelFading = false;
    bool startPanelDone = false;
    bool minimapShown = false;
    bool victoryHandled = false;
    bool gameOverHandled = false;  // the defeat display starts once even when content has no panel for it
    float defeatRealTime = 0.0f;   // real seconds since the defeat display, for a surrender's stopped time
    bool mapRequested = false;

    engine::Ref<engine::GameObject> characterPanel;
    engine::Ref<engine::GameObject> showHideUnitsButton;
    engine::Ref<engine::GameObject> showHideMinimapButton;
    engine::Ref<engine::GameObject> unitsLabel;
    engine::Ref<engine::Text> playerCastleStrengthText;
    engine::Ref<engine::Text> enemyCastleStrengthText;
    engine::Ref<engine::Image> playerCastleStrengthBar;
    engine::Ref<engine::Image> enemyCastleStrengthBar;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> victoryPanel;
    engine::Ref<engine::GameObject> gamePanel;
    engine::Ref<engine::GameObject> missionPanel;
};

}  // namespace kestrune
