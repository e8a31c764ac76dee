#pragma once
// CharacterManager: the deployment controller of the battle scene (one per scene, on the object named
// "Manager"). It holds the troops the player may buy, the selected troop, the player's gold spending,
// placement on the grid, the build queue at the castle gate and the selection mode.
//
// Gold is GameModel::Gold; every gold text shows it × 10 (the "+" popup of AddGold shows the raw amount).
//
// Set-up. Awake: the empty root object "Characters" (charactersRoot) and the scene object
// "Character selection button". Start, in this order: SetPlayerDefend; Instance := this; empty build
// queue, slider and button-stats lists; buildAction := BuildIdle; pointer := cursorTexture; "added gold
// text" and "gold warning" looked up, the warning hidden; bombArmed := false; each troop button's colour
// from content kept (the tints shade it); selectedUnit := 0; UnitSelectAction raised; SelectShownTroop
// shortly after, once the tabs and buttons have set themselves up: when troop 0's button is not on the
// open tab (or is locked), the first troop whose button is shown is selected instead, so the outlined
// button is always the troop a tap places.
//
// Tints (UpdateButtonTints, after every gold change): each troop's button shows its own colour when the
// troop is affordable or queued, and that colour darkened to 70 % otherwise.
//
// Placing on a cell (SpawnCharacter(cell)): nothing once Manager::gameOver is set; gold below the
// selected troop's price shows the gold warning for 2 s and places nothing (a price equal to the gold is
// affordable); otherwise the troop's template is placed at the cell with its own rotation, the new-unit
// effect beside it, the unit scaled by a uniform factor in 0.9 … 1.1, turned to (0, 90, 0), registered
// with AddPlayerTroop (catalog IsStrong / IsHuman of the troop's UnitType), the price taken, the cell
// hidden and the unit put on layer 2 (ignored by ray casts and presses). Not put under charactersRoot.
//
// Build queue. selectUnit(i) selects troop i and queues one unit of it (AddCharacterToBuildQueue): the
// price of the selected troop is checked and taken, the index appended, the first build started at once
// when idle. The build step (buildAction: BuildTick while building, BuildIdle otherwise) runs once per
// frame from this controller's Update, so queued units come out at the castle gate
// (PlayerCastleVisuals::GatePosPlayer) when their buildTime has run down: under charactersRoot, scaled
// × 1.7 for troop 9 and × 2 for every other, registered as neither strong nor human. A build that ends
// after the battle is lost spawns nothing but still leaves the queue.
//
// Bad indices (a troop index outside `troops`, a troop with no template) are logged and do nothing;
// troop loops run to the chosen location's TroopsCount (all troops when no location is chosen), bounded
// by the list's size.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/StoredAction.h"
#include "model/GameModelEvent.h"
#include "model/Troop.h"

namespace engine {
class GameObject;
class Transform;
class Slider;
class Sprite;
}  // namespace engine

namespace kestrune {

class buttonStats;

// Raised whenever the selected troop may have changed; parameterless, any number of subscribers.
using UnitSelectHandler = GameModelEvent;

class CharacterManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "Manager";
    static constexpr const char* kCharactersRootName = "Characters";
    static constexpr const char* kSelectionButtonName = "Character selection button";
    static constexpr const char* kAddedGoldTextName = "added gold text";
    static constexpr const char* kGoldWarningName = "gold warning";
    static constexpr float kGoldWarningSeconds = 2.0f;
    static constexpr float kAddedGoldSeconds = 0.7f;
    // Troop index that comes out of the gate smaller than the rest.
    static constexpr int kSmallGateTroop = 9;
    static constexpr float kSmallGateScale = 1.7f;
    static constexpr float kGateScale = 2.0f;
    // Layer 2: left out of ray casts and pointer presses.
    static constexpr int kIgnoreRaycastLayer = 2;

    inline static engine::Ref<CharacterManager> Instance;
    // The selection mode survives scene reloads.
    inline static bool selectionMode = false;
    // The marker of a move target (never set in the single-player battle); hidden when the mode ends.
    inline static engine::Ref<engine::GameObject> target;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- placement grid and gold ----
    void OnSelectUnit(int index);
    int SelectedUnit() const { return selectedUnit; }
    // The troop's price; 0 (logged) for an index outside `troops`.
    int GetUnitPrice(int index) const;
    void SpawnCharacter(engine::Transform* cell);
    void AddGold(int amount, bool showPopup);
    void UpdateButtonTints();
    void SelectShownTroop();
    static constexpr float kSelectShownTroopDelay = 0.05f;
    engine::Coroutine ShowGoldWarning();
    engine::Coroutine ShowAddedGold();

    // ---- build queue ----
    void selectUnit(int index);
    void AddCharacterToBuildQueue(int index);
    // 1 − buildTimeLeft / buildTimeTotal; 0 while buildTimeTotal is 0.
    float CurrentBuildProgress() const;
    void StartNextBuild();
    void BuildTick();
    void BuildIdle() {}
    void UpdateQueueCounters();
    // The head of the queue out at the castle gate.
    void SpawnCharacter();
    bool isBuilding() const { return buildAction.Is(&CharacterManager::BuildTick); }

    // ---- selection mode ----
    void selectCharacters();
    void placeBomb() { bombArmed = true; }

    // How many troop entries the troop loops visit: the chosen location's TroopsCount (all troops
    // without a location), at most troops.size().
    int TroopLoopCount() const;

    static void Reflect(engine::ClassBuilder<CharacterManager>& c);

    // Content.
    std::vector<Troop> troops;
    engine::Ref<engine::GameObject> newUnitEffect;
    engine::Ref<engine::Sprite> cursorTexture;
    engine::Ref<engine::Sprite> cursorTexture1;
    bool highlightSelectedButton = false;
    std::vector<engine::Ref<engine::Slider>> buildSliders;
    std::vector<engine::Ref<buttonStats>> queueStats;

    // Runtime.
    UnitSelectHandler UnitSelectAction;
    int selectedUnit = 0;
    engine::Ref<engine::GameObject> goldWarning;
    engine::Ref<engine::GameObject> addedGoldText;
    int lastAddedGold = 0;
    engine::Ref<engine::GameObject> charactersRoot;
    engine::Ref<engine::GameObject> characterSelectionButton;

    std::vector<engine::Color> designedButtonColors;  // per troop, from content at Start

    std::vector<int> buildQueue;
    int buildingUnit = 0;
    float buildTimeLeft = 0.0f;
    float buildTimeTotal = 0.0f;
    engine::StoredAction<CharacterManager> buildAction;
    // One per troop index. Made empty before the first frame, then filled from the content lists
    // `buildSliders` and `queueStats` (so content decides which troops show queue progress).
    std::vector<engine::Ref<engine::Slider>> characterBuildSliders;
    std::vector<engine::Ref<buttonStats>> characterButtonStatsList;

    std::vector<engine::Ref<engine::GameObject>> ownUnits;
    bool bombArmed = false;

private:
    const Troop* TroopAt(int index, const char* operation) const;
    void SetSliderActive(int index, bool active);
};

}  // namespace kestrune
