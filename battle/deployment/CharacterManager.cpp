/*
 * Keeps the troop selection, spends gold and brings units into the battle by two routes.
 * selectUnit pays and queues a troop; Update then runs buildAction, which is BuildIdle or
 * BuildTick, and BuildTick places the finished unit at the castle gate and starts the next.
 * SpawnCharacter with a cell skips the queue: it places the selected troop on the grid and pays on
 * the spot. Both routes depend on selectedUnit and GameModel::Gold, and selection changes made
 * through OnSelectUnit or selectUnit reach the buttons through UnitSelectAction.
 */
#include "battle/deployment/CharacterManager.h"

#include <algorithm>
#include <string>

#include "battle/campaign/Manager.h"
#include "battle/deployment/buttonStats.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/BattleNews.h"
#include "model/GameModel.h"
#include "model/PublishedState.h"
#include "model/UnitsRegistry.h"
#include "units/character/Character.h"
#include "units/field/PlayerCastleVisuals.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

namespace {

// These two are multipliers for a button's designed colour, not final colours. White also stands
// in as the designed colour of a troop whose button has no image.
const engine::Color kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kUnaffordable{0.7f, 0.7f, 0.7f, 1.0f};
const engine::Color kSelectionOn{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kSelectionOff{1.0f, 1.0f, 1.0f, 1.0f};

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Accepts null because callers pass references that content or a scene search may have left empty.
void SetImageColor(engine::GameObject* go, const engine::Color& color) {
    if (!go) return;
    if (engine::Image* image = go->GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

void CharacterManager::Reflect(engine::ClassBuilder<CharacterManager>& c) {
    c.Field("troops", &CharacterManager::troops)
        .Field("newUnitEffect", &CharacterManager::newUnitEffect)
        .Field("cursorTexture", &CharacterManager::cursorTexture)
        .Field("cursorTexture1", &CharacterManager::cursorTexture1)
        .Field("highlightSelectedButton", &CharacterManager::highlightSelectedButton)
        .Field("buildSliders", &CharacterManager::buildSliders)
        .Field("queueStats", &CharacterManager::queueStats);
    c.Method("OnSelectUnit", &CharacterManager::OnSelectUnit)
        .Method("selectUnit", &CharacterManager::selectUnit)
        .Method("selectCharacters", &CharacterManager::selectCharacters)
        .Method("placeBomb", &CharacterManager::placeBomb)
        .Method("UpdateButtonTints", &CharacterManager::UpdateButtonTints)
        .Method("SelectShownTroop", &CharacterManager::SelectShownTroop);
}

void CharacterManager::Awake() {
    // Created ahead of Start so that units built at the gate have a common parent.
    charactersRoot = engine::GameObject::Create(kCharactersRootName);
    characterSelectionButton = engine::GameObject::Find(kSelectionButtonName);
}

void CharacterManager::Start() {
    GameModel::SetPlayerDefend();
    // Has to precede the UnitSelectAction raise below, since the buttons' handler looks the
    // controller up through Instance.
    Instance = this;
    buildQueue.clear();
    // The lists are rebuilt here whatever they held; content fills them through its own two lists.
    characterBuildSliders = buildSliders;
    characterButtonStatsList = queueStats;
    // The idle step is also a state marker: AddCharacterToBuildQueue starts a build only when it
    // finds this step stored.
    buildAction = {this, &CharacterManager::BuildIdle};
    engine::Cursor::SetCursor(cursorTexture, engine::Vector2(0.0f, 0.0f), engine::CursorMode::Auto);
    // The selection button may sit in a part of the scene activated after this one.
    if (!characterSelectionButton) characterSelectionButton = engine::GameObject::Find(kSelectionButtonName);
    addedGoldText = engine::GameObject::Find(kAddedGoldTextName);
    goldWarning = engine::GameObject::Find(kGoldWarningName);
    if (!addedGoldText)
        engine::Debug::LogError("CharacterManager: no scene object \"added gold text\"; gold popups stay hidden");
    if (goldWarning)
        goldWarning->SetActive(false);
    else
        engine::Debug::LogError("CharacterManager: no scene object \"gold warning\"; the warning stays hidden");
    bombArmed = false;
    // The colours are recorded once, before this class tints anything. Reading them back from the
    // images later would compound the shading: 0.7, then 0.49, and so on.
    designedButtonColors.clear();
    for (const Troop& troop : troops) {
        const engine::Image* image = troop.button ? troop.button->GetComponent<engine::Image>() : nullptr;
        // A troop without a button image still gets an entry, which keeps this list aligned with
        // the troop indexes.
        designedButtonColors.push_back(image ? image->color : kAffordable);
    }
    selectedUnit = 0;
    UnitSelectAction.Raise();
    // Troop 0 is only a first guess, as its button may be hidden or locked by level; the delayed
    // call checks it once the buttons have had time to settle.
    Invoke("SelectShownTroop", kSelectShownTroopDelay);
}

// Keeps the current selection if its button is visible and can be pressed, otherwise takes the
// first one that qualifies. With troops 0 and 1 locked and 2 available, 2 is selected. If none
// qualifies, the selection stays as it is.
void CharacterManager::SelectShownTroop() {
    const int count = TroopLoopCount();
    auto shown = [&](int i) {
        const engine::GameObject* button = troops[static_cast<std::size_t>(i)].button.get();
        const engine::Button* press = button ? button->GetComponent<engine::Button>() : nullptr;
        return button && button->activeInHierarchy() && (!press || press->interactable);
    };
    if (selectedUnit >= 0 && selectedUnit < count && shown(selectedUnit)) return;
    for (int i = 0; i < count; ++i)
        if (shown(i)) {
            OnSelectUnit(i);
            return;
        }
}

void CharacterManager::Update() {
    // The stored build step runs here once per frame, so queued units come out at the gate.
    buildAction();
}

void CharacterManager::OnDestroy() {
    // Another controller may have taken over Instance by now; clearing it unconditionally would
    // cut the buttons off from that one.
    if (Instance.get() == this) Instance = nullptr;
}

// The common bounds check for indexes that come from buttons or the queue; operation only names
// the caller in the log. The result points into troops, so it must not be kept across a change to
// that list.
const Troop* CharacterManager::TroopAt(int index, const char* operation) const {
    if (index < 0 || index >= static_cast<int>(troops.size())) {
        engine::Debug::LogErrorf("CharacterManager.{}: troop index {} is outside the {} troops; ignored", operation,
                                 index, troops.size());
        return nullptr;
    }
    return &troops[static_cast<std::size_t>(index)];
}

int CharacterManager::TroopLoopCount() const {
    const int all = static_cast<int>(troops.size());
    if (!GameModel::LocationInfo) return all;
    // With 8 troops, a location allowing 5 gives 5, one allowing 12 gives 8, and a negative count
    // gives 0. Loops up to this count can therefore index troops without a further check.
    return std::clamp(GameModel::LocationInfo->TroopsCount(), 0, all);
}

// ---- placement grid and gold ----

void CharacterManager::OnSelectUnit(int index) {
    // Stored unchecked; TroopAt rejects a bad index once a price or a unit is needed. It is set
    // before the event because the handlers ask for the selection during the call.
    selectedUnit = index;
    UnitSelectAction.Raise();
}

int CharacterManager::GetUnitPrice(int index) const {
    const Troop* troop = TroopAt(index, "GetUnitPrice");
    return troop ? troop->troopCosts : 0;
}

// Every refusal returns before gold is deducted or the cell is switched off, so a failed placement
// costs nothing and the cell stays available.
void CharacterManager::SpawnCharacter(engine::Transform* cell) {
    if (Manager::gameOver) return;
    if (!cell) {
        engine::Debug::LogError("CharacterManager.SpawnCharacter: no cell; nothing placed");
        return;
    }
    const Troop* troop = TroopAt(selectedUnit, "SpawnCharacter");
    if (!troop) return;
    engine::Debug::Logf(" troops[selectedUnit].troopCosts  = {},  GameModel.Gold= {}", troop->troopCosts,
                        GameModel::Gold);
    // Exact gold is enough: 50 gold buys a troop costing 50.
    if (GameModel::Gold < troop->troopCosts) {
        StartCoroutine(ShowGoldWarning());
        return;
    }
    const engine::GameObject* original = troop->deployableTroops.get();
    if (!original) {
        engine::Debug::LogErrorf("CharacterManager.SpawnCharacter: troop {} has no template; nothing placed",
                                 selectedUnit);
        return;
    }
    engine::Debug::Logf("CharacterManager spawn unit {}", selectedUnit);
    const engine::Vector3 at = cell->position();
    engine::GameObject* unit = engine::Instantiate(original, at, original->transform()->rotation());
    if (!unit) return;
    if (newUnitEffect) engine::Instantiate(newUnitEffect.get(), at, engine::Quaternion::identity);

    // Varies the size by up to a tenth so that units of one troop differ slightly: a random value
    // of 0 gives 0.9, 0.5 gives 1.0 and 1 gives 1.1.
    const float factor = 1.0f + (engine::Random::value() * 0.2f - 0.1f);
    engine::Transform* t = unit->transform();
    t->SetLocalScale(t->localScale() * factor);
    // Replaces the template's rotation used at creation, so placed units share one heading.
    t->SetEulerAngles(engine::Vector3(0.0f, 90.0f, 0.0f));
    GameModel::AddPlayerTroop(t, UnitsRegistry::IsStrong(troop->UnitType), UnitsRegistry::IsHuman(troop->UnitType));
    GameModel::Gold -= troop->troopCosts;
    cell->gameObject()->SetActive(false);
    unit->layer = kIgnoreRaycastLayer;
}

void CharacterManager::AddGold(int amount, bool showPopup) {
    GameModel::Gold += amount;
    UpdateButtonTints();
    // Stored before the coroutine starts, because the popup builds its text from this field. It
    // holds the latest amount, not a sum: 5 followed by 20 reads "+20".
    lastAddedGold = amount;
    if (showPopup) StartCoroutine(ShowAddedGold());
}

void CharacterManager::UpdateButtonTints() {
    const int count = TroopLoopCount();
    for (int i = 0; i < count; ++i) {
        const Troop& troop = troops[static_cast<std::size_t>(i)];
        // A queued troop stays bright even when another cannot be paid for: with 10 gold and a
        // cost of 30 it is bright while in the queue and dimmed once it has left.
        const bool bright = GameModel::Gold >= troop.troopCosts || Contains(buildQueue, i);
        // The tint shades the button's own colour from content: white shows it as designed.
        const std::size_t k = static_cast<std::size_t>(i);
        const engine::Color designed = k < designedButtonColors.size() ? designedButtonColors[k] : kAffordable;
        // A designed channel of 0.5 becomes 0.35 when dimmed; alpha is multiplied by 1 and keeps
        // its designed value.
        SetImageColor(troop.button.get(), designed * (bright ? kAffordable : kUnaffordable));
    }
}

engine::Coroutine CharacterManager::ShowGoldWarning() {
    engine::GameObject* warning = goldWarning.get();
    // A warning already on screen is left alone, so repeated refusals neither start a second timer
    // nor prolong the first.
    if (!warning || warning->activeSelf()) co_return;
    warning->SetActive(true);
    co_await engine::WaitForSeconds(kGoldWarningSeconds);
    // Fetched again after the wait, since the object may have been destroyed in the meantime.
    if (engine::GameObject* w = goldWarning.get()) w->SetActive(false);
}

engine::Coroutine CharacterManager::ShowAddedGold() {
    engine::GameObject* popup = addedGoldText.get();
    if (!popup) co_return;
    if (engine::Text* text = popup->GetComponentInChildren<engine::Text>(true))
        text->text = fmt::format("+{}", lastAddedGold);
    // Shown only after the text is written, so the previous amount does not flash up.
    popup->SetActive(true);
    co_await engine::WaitForSeconds(kAddedGoldSeconds);
    if (engine::GameObject* p = addedGoldText.get()) p->SetActive(false);
}

// ---- build queue ----

void CharacterManager::selectUnit(int index) {
    // All outlines are cleared first, so only the control the event system reports as selected
    // ends up outlined.
    if (highlightSelectedButton) {
        const int count = TroopLoopCount();
        for (int i = 0; i < count; ++i)
            if (engine::GameObject* button = troops[static_cast<std::size_t>(i)].button.get())
                if (engine::Outline* outline = button->GetComponent<engine::Outline>()) outline->SetEnabled(false);
        if (engine::GameObject* pressed = engine::EventSystem::current()->currentSelectedGameObject())
            if (engine::Outline* outline = pressed->GetComponent<engine::Outline>()) outline->SetEnabled(true);
    }
    // Must precede the queueing, which takes the price from selectedUnit. The selection and its
    // event stand even when the purchase is refused for lack of gold.
    selectedUnit = index;
    AddCharacterToBuildQueue(index);
    UnitSelectAction.Raise();
}

void CharacterManager::AddCharacterToBuildQueue(int index) {
    // Raised before the price check, so in this first mission the events report that a unit was
    // asked for, not that it was bought.
    if (GameModel::MissionIndex == 0 && GameModel::StoredZone() == 0) {
        if (index == 1) BattleNews::OnTutorialSoldierRequested.Raise();
        if (index == 0) BattleNews::OnTutorialGoldMinerRequested.Raise();
    }
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayButtonSound();
    // The price is the selected troop's, the queued unit index's: selectUnit makes them the same.
    const Troop* priced = TroopAt(selectedUnit, "AddCharacterToBuildQueue");
    // Both indexes are checked before any gold is taken.
    if (!priced || !TroopAt(index, "AddCharacterToBuildQueue")) return;
    if (GameModel::Gold < priced->troopCosts) {
        StartCoroutine(ShowGoldWarning());
        return;
    }
    // Payment happens on joining the queue, and the later build takes nothing more. With 100 gold
    // and a cost of 30, two presses leave 40 gold and two entries.
    GameModel::Gold -= priced->troopCosts;
    buildQueue.push_back(index);
    // A build in progress is left to finish, and BuildTick picks up the new entry in its turn;
    // starting here regardless would reset the running timer.
    if (buildAction.Is(&CharacterManager::BuildIdle)) StartNextBuild();
    UpdateQueueCounters();
    UpdateButtonTints();
}

float CharacterManager::CurrentBuildProgress() const {
    // Avoids dividing by zero before the first build and for a troop without build time.
    // Otherwise, a total of 4 seconds with 1 left gives 0.75.
    if (buildTimeTotal == 0.0f) return 0.0f;
    return 1.0f - buildTimeLeft / buildTimeTotal;
}

void CharacterManager::SetSliderActive(int index, bool active) {
    // Ignored without a log entry, since the slider list comes from content and may be shorter
    // than the troop list.
    if (index < 0 || index >= static_cast<int>(characterBuildSliders.size())) return;
    if (engine::Slider* slider = characterBuildSliders[static_cast<std::size_t>(index)].get())
        slider->gameObject()->SetActive(active);
}

void CharacterManager::StartNextBuild() {
    if (buildQueue.empty()) {
        buildAction = {this, &CharacterManager::BuildIdle};
        return;
    }
    // The entry stays at the front while it is being built and is removed by BuildTick afterwards,
    // so the counter and the bright tint include the unit under construction.
    buildingUnit = buildQueue.front();
    const Troop* troop = TroopAt(buildingUnit, "StartNextBuild");
    // An unknown troop gets no build time, so it passes through on a following tick instead of
    // holding up the queue.
    buildTimeLeft = buildTimeTotal = troop ? troop->buildTime : 0.0f;
    buildAction = {this, &CharacterManager::BuildTick};
    // All sliders go off before one comes on, so at most the current troop's progress is visible.
    for (std::size_t i = 0; i < characterBuildSliders.size(); ++i) SetSliderActive(static_cast<int>(i), false);
    SetSliderActive(buildingUnit, true);
    UpdateQueueCounters();
}

void CharacterManager::BuildTick() {
    buildTimeLeft -= engine::Time::deltaTime;
    // The time has to fall below zero: exactly 0 waits one more frame, and a build time of 0 ends
    // on the first frame in which time advances.
    if (!(buildTimeLeft < 0.0f)) return;
    if (buildQueue.empty()) {  // the queue was emptied from outside while building
        buildAction = {this, &CharacterManager::BuildIdle};
        return;
    }
    // The SpawnCharacter overload without a cell takes its troop from selectedUnit, so the front
    // entry is copied there first.
    selectedUnit = buildQueue.front();
    SpawnCharacter();
    // Removed whether or not a unit appeared, so an entry that cannot be built does not block
    // those behind it.
    buildQueue.erase(buildQueue.begin());
    if (buildQueue.empty())
        buildAction = {this, &CharacterManager::BuildIdle};
    else
        StartNextBuild();
    // Runs after the removal so that the last unit's counter disappears too; with an empty queue
    // StartNextBuild is not called to do it.
    UpdateQueueCounters();
    UpdateButtonTints();
}

// Places the selected troop at the gate. Gold is not touched here because it was taken on
// queueing.
void CharacterManager::SpawnCharacter() {
    if (Manager::gameOver) return;
    engine::Debug::Logf("selectedUnit = {}", selectedUnit);
    const Troop* troop = TroopAt(selectedUnit, "SpawnCharacter");
    if (!troop) return;
    const engine::GameObject* original = troop->deployableTroops.get();
    if (!original) {
        engine::Debug::LogErrorf("CharacterManager.SpawnCharacter: troop {} has no template; nothing built",
                                 selectedUnit);
        return;
    }
    PlayerCastleVisuals* castle = PlayerCastleVisuals::Instance.get();
    engine::Transform* gate = castle ? castle->GatePosPlayer.get() : nullptr;
    if (!gate) {
        engine::Debug::LogError(
            "CharacterManager.SpawnCharacter: no player castle gate (PlayerCastleVisuals.GatePosPlayer); unit lost");
        return;
    }
    const engine::Vector3 at = gate->position();
    engine::GameObject* unit = engine::Instantiate(original, at, original->transform()->rotation());
    if (!unit) return;
    if (newUnitEffect) engine::Instantiate(newUnitEffect.get(), at, engine::Quaternion::identity);
    engine::Transform* t = unit->transform();
    if (engine::GameObject* root = charactersRoot.get()) t->SetParent(root->transform(), true);
    // The factor multiplies the template's own scale, with a separate value for the one troop
    // index named by kSmallGateTroop.
    const float factor = selectedUnit == kSmallGateTroop ? kSmallGateScale : kGateScale;
    t->SetLocalScale(t->localScale() * factor);
    // The finished troop's slider goes off here; if the next entry is the same troop,
    // StartNextBuild switches it on again.
    SetSliderActive(buildingUnit, false);
    GameModel::AddPlayerTroop(t, false, false);
}

void CharacterManager::UpdateQueueCounters() {
    const int count = TroopLoopCount();
    // Stops at the shorter of the two lists. A queue of 1, 0, 1 shows "2" for troop 1 and "1" for
    // troop 0, and hides the visuals of the others.
    for (int i = 0; i < count && i < static_cast<int>(characterButtonStatsList.size()); ++i) {
        buttonStats* stats = characterButtonStatsList[static_cast<std::size_t>(i)].get();
        if (!stats) continue;
        const bool queued = Contains(buildQueue, i);
        if (engine::GameObject* visuals = stats->BuildQueueVisuals.get()) visuals->SetActive(queued);
        if (queued)
            if (engine::Text* text = stats->BuildQueueText.get())
                text->text = std::to_string(std::count(buildQueue.begin(), buildQueue.end(), i));
    }
}

// ---- selection mode ----

void CharacterManager::selectCharacters() {
    // Flipped first, so the rest of the method acts on the mode being entered.
    selectionMode = !selectionMode;
    engine::GameObject* mobile = engine::GameObject::Find("Mobile");
    if (selectionMode) {
        SetImageColor(characterSelectionButton.get(), kSelectionOn);
        engine::Cursor::SetCursor(cursorTexture1, engine::Vector2(0.0f, 0.0f), engine::CursorMode::Auto);
        // The button colour and the cursor change in any case; the mode events are raised only
        // when the "Mobile" object exists in the scene.
        if (mobile) {
            // The on-screen controls (view/Mobile) sit above the deployment: reached by method name.
            if (MobileState::deployMode) mobile->SendMessage("toggleDeployMode");
            BattleNews::OnSelectionModeStarted.Raise();
        }
        return;
    }
    SetImageColor(characterSelectionButton.get(), kSelectionOff);
    engine::Cursor::SetCursor(cursorTexture, engine::Vector2(0.0f, 0.0f), engine::CursorMode::Auto);
    // Leaving the mode drops the selection of the player's units and hides the target marker.
    // Entries whose object no longer exists are passed over.
    for (const auto& unit : ownUnits) {
        if (engine::GameObject* go = unit.get())
            if (Character* character = go->GetComponent<Character>()) character->selected = false;
    }
    if (engine::GameObject* marker = target.get()) marker->SetActive(false);
    if (mobile) BattleNews::OnSelectionModeEnded.Raise();
}

}  // namespace kestrune
