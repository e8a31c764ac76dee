/*
 * Runs one player's side of a two-player battle: gold income, troop placing, the bomb, unit
 * selection and the kill notices. The local player's instance reads the pointer and keys in Update
 * and acts at once on the host, or sends a command from the client. On the host, the client's
 * instance instead keeps an estimate of that player's gold and bomb charge, and the command
 * handlers test requests against it before they spawn anything. Unit tags and kill counts reach
 * both peers through RPCs, and the tags then decide which units count as own or enemy.
 */
#include "net/CharacterManagerMultiplayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/deployment/FormationButtonsVisuals.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkServer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "model/MobileMultiplayerState.h"
#include "net/CharacterMultiplayer.h"
#include "net/GameManagerMultiplayer.h"
#include "net/MobileMultiplayer.h"

namespace kestrune {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Red and blue also tell the sides apart: the host's troops get red health bars and the client's
// get blue ones.
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGrey{0.7f, 0.7f, 0.7f, 1.0f};
const Color kBombReady{0.0f, 1.0f, 1.0f, 1.0f};
// Slack for the two peers' clocks when the host checks what the client can have had.
constexpr int kGoldStepsToSpare = 2;
// A bomb command is therefore accepted from an estimated charge of 0.9 upwards.
constexpr float kBombChargeToSpare = 0.1f;
// How far above and below a point the field is looked for.
constexpr float kFieldProbe = 5.0f;

// The primary pointer: the first touch when there is one, else the mouse's left button.
struct Pointer {
    // True only in the frame the press begins, so one press runs the click steps once.
    bool down = false;
    bool up = false;
    Vector3 position;
    int id = engine::PointerEventData::kMouse;
};

// Touch wins over the mouse: while a finger is down the mouse state is not read at all.
Pointer PrimaryPointer() {
    Pointer p;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        p.down = t.phase == engine::TouchPhase::Began;
        // A canceled touch counts as a release too; otherwise a selection drag cut short by the
        // system would stay open.
        p.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        p.position = Vector3(t.position.x, t.position.y, 0.0f);
        p.id = t.fingerId;
        return p;
    }
    p.down = engine::Input::GetMouseButtonDown(0);
    p.up = engine::Input::GetMouseButtonUp(0);
    p.position = engine::Input::mousePosition();
    return p;
}

// Without an event system nothing counts as UI, so each press goes to the field.
bool OverUI(const Pointer& p) {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(p.id);
}

void SetImageColor(GameObject* go, const Color& c) {
    if (!go) return;
    if (auto* image = go->GetComponent<engine::Image>()) image->color = c;
}

// Finds active objects only, so Start has to look each object up before it hides it.
GameObject* FindHidden(const char* name) {
    GameObject* go = GameObject::Find(name);
    if (!go) engine::Debug::LogErrorf("CharacterManagerMultiplayer: no active scene object \"{}\"", name);
    return go;
}

std::string ShortNumber(float v) { return fmt::format("{}", v); }

// Changes only the ASCII letters a to z, so "Knight" becomes "KNIGHT" while digits, spaces and the
// bytes of multi-byte characters stay as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

void troop::Reflect(engine::RecordBuilder<troop>& r) {
    r.Field("deployableTroops", &troop::deployableTroops)
        .Field("troopCosts", &troop::troopCosts)
        .Field("buttonImage", &troop::buttonImage)
        .Field("button", &troop::button);
}

CharacterManagerMultiplayer::CharacterManagerMultiplayer() { RegisterCalls(); }

void CharacterManagerMultiplayer::RegisterCalls() {
    // Runs once per process, however many managers are constructed. Both peers need the same ids
    // registered, since one sends what the other looks up.
    static const bool done = [] {
        using Self = CharacterManagerMultiplayer;
        RegisterCommandDelegate(typeid(Self), kCmdSpawnUnit, &InvokeCmdSpawnUnit, "CmdSpawnUnit");
        RegisterCommandDelegate(typeid(Self), kCmdEnemyUnitKilled, &InvokeCmdEnemyUnitKilled, "CmdEnemyUnitKilled");
        RegisterCommandDelegate(typeid(Self), kCmdSpawnExplosion, &InvokeCmdSpawnExplosion, "CmdSpawnExplosion");
        RegisterRpcDelegate(typeid(Self), kRpcAddTags, &InvokeRpcAddTags, "RpcAddTags");
        RegisterRpcDelegate(typeid(Self), kRpcEnemyUnitKilled, &InvokeRpcEnemyUnitKilled, "RpcEnemyUnitKilled");
        engine::NetworkClasses::Register("CharacterManagerMultiplayer", 0);
        return true;
    }();
    (void)done;
}

void CharacterManagerMultiplayer::Reflect(engine::ClassBuilder<CharacterManagerMultiplayer>& c) {
    using Self = CharacterManagerMultiplayer;
    c.Field("rectangleStyle", &Self::rectangleStyle)
        .Field("newUnitEffect", &Self::newUnitEffect)
        .Field("cursorTexture", &Self::cursorTexture)
        .Field("cursorTexture1", &Self::cursorTexture1)
        .Field("highlightSelectedButton", &Self::highlightSelectedButton)
        .Field("buttonHighlight", &Self::buttonHighlight)
        .Field("button", &Self::button)
        .Field("bombLoadingSpeed", &Self::bombLoadingSpeed)
        .Field("BombRange", &Self::BombRange)
        .Field("bombExplosion", &Self::bombExplosion)
        .Field("killLabel", &Self::killLabel)
        .Field("ownHalfOnly", &Self::ownHalfOnly)
        .Field("maxGold", &Self::maxGold)
        .Field("addGoldTime", &Self::addGoldTime)
        .Field("addGold", &Self::addGold)
        .Field("troops", &Self::troops)
        .Field("gold", &Self::gold);
    // "AddGold" is also the string that Start hands to InvokeRepeating, so the two have to be
    // renamed together.
    c.Method("selectCharacters", &Self::selectCharacters)
        .Method("selectUnit", &Self::selectUnit)
        .Method("placeBomb", &Self::placeBomb)
        .Method("AddGold", &Self::AddGold)
        .Method("onBombButton", &Self::onBombButton)
        .Method("onSelectionButton", &Self::onSelectionButton);
}

// ---- set-up ----

void CharacterManagerMultiplayer::Start() {
    // These two values are set before the local-player test because instances of the other player
    // need them as well: killsList for notices, _clientGold for the host's estimate.
    killsList = GameObject::Find("Kills list");
    _clientGold = gold;
    // From here on the set-up concerns the HUD, which only this peer's own player drives.
    if (!isLocalPlayer()) return;
    // Scripted {"tap": [x, y, z]} presses the mouse where that point is on screen, as on the grid.
    FormationButtonsVisuals::InstallTapHandler();

    characterSelectionButton = FindHidden("Character selection button");
    target = FindHidden("target");
    if (GameObject* marker = target.get()) marker->SetActive(false);
    engine::Cursor::SetCursor(cursorTexture, engine::Vector2(0.0f, 0.0f), engine::CursorMode::Auto);
    characterButtons = FindHidden("Character buttons");
    buildDeployButtons();
    goldWarning = FindHidden("gold warning");
    if (GameObject* w = goldWarning.get()) w->SetActive(false);
    // First income after 1 s, then one every addGoldTime seconds. UpdateClientShadow reproduces
    // this schedule on the host, so a change here has to be made there too.
    InvokeRepeating("AddGold", 1.0f, addGoldTime);
    loadingBar = FindHidden("Loading bar");
    bombButton = FindHidden("Bomb button");
    bombRangeIndicator = FindHidden("Bomb range");
    if (GameObject* indicator = bombRangeIndicator.get()) indicator->SetActive(false);
    bombArmed = false;
    GameObject* bar = FindHidden("Gold bar");
    goldBar = bar ? bar->GetComponent<engine::Image>() : nullptr;
    GameObject* text = FindHidden("Gold text");
    goldText = text ? text->GetComponent<engine::Text>() : nullptr;
    deployWarning1 = FindHidden("Unit deploy warning 1");
    deployWarning2 = FindHidden("Unit deploy warning 2");
    if (GameObject* w = deployWarning1.get()) w->SetActive(false);
    if (GameObject* w = deployWarning2.get()) w->SetActive(false);
    // The listeners hold a Ref rather than this, so a click after the manager is gone finds null
    // and does nothing.
    engine::Ref<CharacterManagerMultiplayer> self(this);
    if (GameObject* b = bombButton.get())
        if (auto* press = b->GetComponent<engine::Button>())
            press->onClick.AddListener([self] {
                if (CharacterManagerMultiplayer* m = self.get()) m->onBombButton();
            });
    if (GameObject* b = characterSelectionButton.get())
        if (auto* press = b->GetComponent<engine::Button>())
            press->onClick.AddListener([self] {
                if (CharacterManagerMultiplayer* m = self.get()) m->onSelectionButton();
            });
}

// Creates one button per entry of troops, in list order, and ties it to its entry through its
// name. With no button template or no parent object, no button is made.
void CharacterManagerMultiplayer::buildDeployButtons() {
    GameObject* parent = characterButtons.get();
    if (!button || !parent) return;
    engine::Ref<CharacterManagerMultiplayer> self(this);
    for (std::size_t i = 0; i < troops.size(); ++i) {
        troop& t = troops[i];
        GameObject* b = engine::Instantiate(button.get(), parent->transform(), false);
        if (!b) continue;
        if (auto* outline = b->GetComponent<engine::Outline>()) {
            outline->effectColor = buttonHighlight;
            // Only the first button starts outlined; selectUnit moves the outline later.
            outline->SetEnabled(i == 0 && highlightSelectedButton);
        }
        if (auto* image = b->GetComponent<engine::Image>()) image->sprite = t.buttonImage;
        // The name is the troop's index as text, and the click handler parses it back, so renaming
        // a button changes which troop it selects.
        b->name = std::to_string(i);
        engine::Ref<GameObject> pressed(b);
        if (auto* press = b->GetComponent<engine::Button>())
            press->onClick.AddListener([self, pressed] {
                CharacterManagerMultiplayer* m = self.get();
                GameObject* go = pressed.get();
                if (!m || !go) return;
                int index = 0;
                const char* end = go->name.data() + go->name.size();
                // Comparing ptr with end demands that the whole name is a number: "12" selects
                // troop 12, while "12x" stops at the x and is ignored.
                if (std::from_chars(go->name.data(), end, index).ptr == end) m->selectUnit(index);
            });
        const GameObject* prototype = t.deployableTroops.get();
        // The label's figures are read from the template itself, before any unit exists; true
        // includes inactive children. A template without a CharacterMultiplayer shows 0 for both.
        const CharacterMultiplayer* unit =
            prototype ? prototype->GetComponentInChildren<CharacterMultiplayer>(true) : nullptr;
        if (auto* label = b->GetComponentInChildren<engine::Text>(true))
            label->text = "Price: " + std::to_string(t.troopCosts) +
                          "\n Damage: " + ShortNumber(unit ? unit->damage : 0.0f) +
                          "\n Lives: " + ShortNumber(unit ? unit->lives : 0.0f);
        // Kept so that Update can tint the button by price and selectUnit can clear its outline.
        t.button = b;
    }
}

// ---- every frame ----

void CharacterManagerMultiplayer::Update() {
    // On the host, the instance that belongs to the client does only this bookkeeping and then
    // leaves at the next test.
    if (isServer() && !isLocalPlayer()) UpdateClientShadow();
    // Input, charging and the HUD stay idle until both players' managers are counted.
    if (!isLocalPlayer() || GameManagerMultiplayer::count() != 2) return;

    // 1. The bomb's charge.
    GameObject* bar = loadingBar.get();
    auto* bombPress = bombButton ? bombButton->GetComponent<engine::Button>() : nullptr;
    if (bombCharge < 1.0f) {
        // bombLoadingSpeed is the share of a full charge gained per second: at 0.1 an empty bomb
        // needs 10 s.
        bombCharge += engine::Time::deltaTime * bombLoadingSpeed;
        SetImageColor(bar, kRed);
        if (bombPress) bombPress->interactable = false;
    } else {
        // The last step can overshoot 1, for example 0.98 + 0.05 = 1.03; the next frame brings it
        // back to exactly 1 and enables the button.
        bombCharge = 1.0f;
        SetImageColor(bar, kBombReady);
        if (bombPress) bombPress->interactable = true;
    }
    if (auto* fill = bar ? bar->GetComponent<engine::Image>() : nullptr) fill->fillAmount = bombCharge;

    // 2. The pointer's ray; a press runs the click steps.
    const Pointer pointer = PrimaryPointer();
    const bool overUI = OverUI(pointer);
    engine::RaycastHit hit;
    engine::Camera* camera = engine::Camera::main();
    const bool hitSomething =
        camera && engine::Physics::Raycast(camera->ScreenPointToRay(pointer.position), hit) && hit.collider;
    // Has to run before the aiming step below: a drop clears bombArmed and hides the indicator,
    // and aiming afterwards would otherwise show it again in the same frame.
    if (hitSomething && pointer.down) ClickSteps(hit.point, hit.collider->gameObject(), overUI);

    // 6. Aiming.
    if (hitSomething && bombArmed && !overUI)
        if (GameObject* indicator = bombRangeIndicator.get()) {
            // The indicator follows the hit point in x and z but keeps a fixed height, so uneven
            // ground or a unit under the pointer does not move its light up or down.
            indicator->transform()->SetPosition(Vector3(hit.point.x, kBombIndicatorHeight, hit.point.z));
            if (auto* light = indicator->GetComponent<engine::Light>()) light->spotAngle = BombRange;
            indicator->SetActive(true);
        }

    // 7, 8. The selection box.
    GameObject* mobile = GameObject::Find(kMobileMultiplayerName);
    // The box starts only in selection mode with no bomb armed; where the mobile controls object
    // exists, selectionModeMove has to be off as well.
    if (pointer.down && selectionMode && !bombArmed && (!mobile || !MobileMultiplayerState::selectionModeMove)) {
        dragStart = engine::Vector2(pointer.position.x, pointer.position.y);
        drawSelectionBox = dragging = true;
    }
    // Also runs in the frame of the press, so dragEnd starts equal to dragStart and the box opens
    // with size zero instead of reaching to the end of the previous drag.
    if (dragging) {
        dragEnd = engine::Vector2(pointer.position.x, pointer.position.y);
        if (pointer.up) drawSelectionBox = dragging = false;
    }

    // 9, 10. Own units and the keys.
    ownUnits.clear();
    // The list is rebuilt from tags every frame, so destroyed units drop out and new ones join
    // once they carry the player's tag. OnGUI and selectCharacters work from this list.
    for (GameObject* go : GameObject::FindGameObjectsWithTag(host ? CharacterMultiplayer::kPlayer1Unit
                                                                  : CharacterMultiplayer::kPlayer2Unit))
        ownUnits.emplace_back(go);
    if (engine::Input::GetKey("x"))
        for (const auto& unit : ownUnits)
            if (GameObject* go = unit.get())
                if (auto* c = go->GetComponent<CharacterMultiplayer>()) c->selected = false;
    if (engine::Input::GetKeyDown("space")) selectCharacters();

    // 11, 12. Gold and the buttons' tints.
    if (engine::Image* g = goldBar.get()) g->fillAmount = maxGold > 0.0f ? gold / maxGold : 0.0f;
    // Gold and the tints are refreshed last, so a purchase made by this frame's click shows at
    // once.
    if (engine::Text* g = goldText.get()) g->text = ShortNumber(gold);
    for (const troop& t : troops)
        SetImageColor(t.button.get(), gold >= static_cast<float>(t.troopCosts) ? kWhite : kGrey);
}

// Handles one press at field point p. Placing is tested before the bomb on purpose: DropBomb
// clears bombArmed, so in the other order the press that drops the bomb could also place a troop.
void CharacterManagerMultiplayer::ClickSteps(const Vector3& p, GameObject* hitObject, bool overUI) {
    const float cost = static_cast<float>(price(selectedUnit));
    // 3. The gold warning.
    if (gold < cost && !overUI) StartCoroutine(showGoldWarning());

    // 4. Placing.
    GameObject* mobile = GameObject::Find(kMobileMultiplayerName);
    const bool ground = hitObject && hitObject->CompareTag(kBattleGroundTag);
    // Placing needs the ground itself under the pointer, so a press on a unit places nothing. The
    // gold test uses this peer's own count; for the client, the host tests again in CmdSpawnUnit.
    const bool canPlace = ground && !selectionMode && !bombArmed && !overUI && gold >= cost &&
                          (!mobile || MobileMultiplayerState::deployMode);
    const float x = transform()->position().x;
    if (canPlace && (!ownHalfOnly || OnOwnHalf(p))) {
        PlaceTroop(p);
    } else if (canPlace && ownHalfOnly) {
        // With a strip of 3, a player standing at x = -20 can place at x = -4, while a press at x
        // = -2 brings up warning 2. The player on the positive side gets warning 1 in the mirrored
        // case.
        if (x < 0.0f && p.x > -kNeutralStrip)
            StartCoroutine(showDeployWarning(2));
        else if (x > 0.0f && p.x < kNeutralStrip)
            StartCoroutine(showDeployWarning(1));
    }

    // 5. The bomb.
    if (bombArmed && !overUI) {
        DropBomb(p);
    } else if (ground && bombArmed && overUI) {
        // Pressing the UI with the field behind it disarms the bomb without using its charge.
        bombArmed = false;
        if (GameObject* indicator = bombRangeIndicator.get()) indicator->SetActive(false);
    }
}

// The sign of the manager's own x tells which side the player owns. Both limits are strict, so a
// point exactly on the edge of the neutral strip belongs to nobody, and a manager at x = 0 owns
// neither half.
bool CharacterManagerMultiplayer::OnOwnHalf(const Vector3& p) const {
    const float x = transform()->position().x;
    return (x < 0.0f && p.x < -kNeutralStrip) || (x > 0.0f && p.x > kNeutralStrip);
}

// An index outside the list costs 0, so the gold tests let it through and PlaceTroop reports it.
int CharacterManagerMultiplayer::price(int index) const {
    if (index < 0 || index >= static_cast<int>(troops.size())) return 0;
    return troops[static_cast<std::size_t>(index)].troopCosts;
}

// The host spawns the troop itself, the client asks for it with a command. Both then pay from
// their own gold at once, without waiting for an answer.
void CharacterManagerMultiplayer::PlaceTroop(const Vector3& p) {
    if (selectedUnit < 0 || selectedUnit >= static_cast<int>(troops.size())) {
        engine::Debug::LogErrorf("CharacterManagerMultiplayer: troop {} is not in the list of {}; nothing placed",
                                 selectedUnit, troops.size());
        return;
    }
    if (isServer()) {
        // The host's player is Player 1, so its troops attack Player 2's units and castle;
        // CmdSpawnUnit passes the same arguments with the sides swapped.
        SpawnTroop(selectedUnit, p, CharacterMultiplayer::kPlayer1Unit, CharacterMultiplayer::kPlayer2Unit,
                   CharacterMultiplayer::kPlayer2Castle, kRed);
    } else {
        CallCmdSpawnUnit(p, selectedUnit);
    }
    gold -= static_cast<float>(price(selectedUnit));
}

// Host only. The index is used unchecked, so callers have to test its range first, as PlaceTroop
// and CmdSpawnUnit do. Returns nullptr when the troop has no template or the spawn fails.
GameObject* CharacterManagerMultiplayer::SpawnTroop(int index, const Vector3& p, const char* unitTag,
                                                    const char* attackTag, const char* attackCastleTag,
                                                    const Color& color) {
    const GameObject* prototype = troops[static_cast<std::size_t>(index)].deployableTroops.get();
    if (!prototype) {
        engine::Debug::LogErrorf("CharacterManagerMultiplayer: troop {} has no template; nothing placed", index);
        return nullptr;
    }
    GameObject* unit = engine::Instantiate(prototype, p, prototype->transform()->rotation());
    if (!unit) return nullptr;
    // Authority goes to the connection that owns this manager. If the network refuses the unit,
    // the local copy is destroyed so that it does not remain on the host alone.
    if (!engine::NetworkServer::SpawnWithClientAuthority(unit, connectionToClient())) {
        engine::Destroy(unit);
        return nullptr;
    }
    // The tags can only follow the spawn, because the RPC refers to the unit as a network object
    // that the other peer has to know by then.
    CallRpcAddTags(unit, unitTag, attackTag, attackCastleTag, color);
    SpawnNetworked(newUnitEffect.get(), p);
    return unit;
}

// A missing template is skipped quietly, so effects are optional content. An object that the
// network refuses is destroyed again.
void CharacterManagerMultiplayer::SpawnNetworked(const GameObject* prototype, const Vector3& p) {
    if (!prototype) return;
    if (GameObject* go = engine::Instantiate(prototype, p, engine::Quaternion::identity))
        if (!engine::NetworkServer::Spawn(go)) engine::Destroy(go);
}

// Only the host creates the explosion and takes lives; the client sends the point. Either way the
// local charge restarts from zero and the aim ends.
void CharacterManagerMultiplayer::DropBomb(const Vector3& p) {
    if (isServer()) {
        SpawnNetworked(bombExplosion.get(), p);
        KillNear(p, CharacterMultiplayer::kPlayer2Unit);
    } else {
        CallCmdSpawnExplosion(p);
    }
    bombCharge = 0.0f;
    bombArmed = false;
    if (GameObject* indicator = bombRangeIndicator.get()) indicator->SetActive(false);
}

void CharacterManagerMultiplayer::KillNear(const Vector3& p, const char* tag) {
    // BombRange is a diameter here: a value of 8 reaches units up to 4 away, the limit included.
    // The distance is measured in all three axes, so height counts as well.
    const float limit = BombRange * 0.5f;
    int hit = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag))
        if (Vector3::Distance(go->transform()->position(), p) <= limit)
            if (auto* unit = go->GetComponent<CharacterMultiplayer>()) {
                // Only the lives are set; nothing is destroyed or announced here.
                unit->lives = 0.0f;
                ++hit;
            }
    engine::Debug::Logf("Bomb at ({:.1f}, {:.1f}): {} {}{} in reach", p.x, p.z, hit, tag, hit == 1 ? "" : "s");
}

void CharacterManagerMultiplayer::OnGUI() {
    if (!drawSelectionBox) return;
    // Pointer positions count y from the bottom of the screen, GUI rectangles from the top. On a
    // screen 1080 high, a drag between y = 200 and y = 500 gives a box with its top at 580 and a
    // height of 300.
    const float h = static_cast<float>(engine::Screen::height);
    const engine::Rect r{std::min(dragStart.x, dragEnd.x), h - std::max(dragStart.y, dragEnd.y),
                         std::fabs(dragStart.x - dragEnd.x), std::fabs(dragStart.y - dragEnd.y)};
    engine::GUI::Box(r, "", rectangleStyle);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    for (const auto& unit : ownUnits) {
        GameObject* go = unit.get();
        if (!go) continue;
        const Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
        // The unit's screen point needs the same flip in y. Units are only ever added here, so one
        // that leaves the box while it is being dragged stays selected.
        if (r.Contains(engine::Vector2(s.x, h - s.y)))
            if (auto* c = go->GetComponent<CharacterMultiplayer>()) c->selected = true;
    }
}

// ---- the host's copy of what the client can have ----

void CharacterManagerMultiplayer::UpdateClientShadow() {
    // The estimate grows only while both players are counted, the same condition that Update and
    // AddGold put on the real values.
    if (GameManagerMultiplayer::count() != 2) return;
    const float dt = engine::Time::deltaTime;
    _clientBombCharge = std::min(1.0f, _clientBombCharge + dt * bombLoadingSpeed);
    // The client's income comes 1 s after its set-up and then every addGoldTime seconds.
    const float before = _clientGoldTimer;
    _clientGoldTimer += dt;
    // Without a positive interval the division below has no meaning, so the estimate gets no
    // income.
    if (addGoldTime <= 0.0f) return;
    // Number of incomes due by time t. With addGoldTime = 2: 0.9 s gives 0, 1.0 s gives 1, and 3.4
    // s gives 1 + int(1.2) = 2.
    auto ticks = [this](float t) { return t < 1.0f ? 0 : 1 + static_cast<int>((t - 1.0f) / addGoldTime); };
    // A long frame can span several incomes, and the difference pays each of them: from 2.9 s to
    // 5.1 s the count goes from 1 to 3, so two are added, each capped at maxGold.
    for (int n = ticks(_clientGoldTimer) - ticks(before); n > 0; --n)
        if (_clientGold < maxGold) _clientGold = std::min(_clientGold + static_cast<float>(addGold), maxGold);
}

// ---- handlers of the buttons and keys ----

void CharacterManagerMultiplayer::enemyUnitKilled(const std::string& tag, const std::string& unitType) {
    // Only the host sends RPCs, so the client goes through a command that the host turns into the
    // same RPC. Both peers therefore count kills in RpcEnemyUnitKilled and nowhere else.
    if (host)
        CallRpcEnemyUnitKilled(tag, unitType);
    else
        CallCmdEnemyUnitKilled(tag, unitType);
}

void CharacterManagerMultiplayer::selectCharacters() {
    // One call switches the mode on, the next switches it off; the space key in Update uses this
    // too.
    selectionMode = !selectionMode;
    GameObject* mobile = GameObject::Find(kMobileMultiplayerName);
    if (selectionMode) {
        SetImageColor(characterSelectionButton.get(), kRed);
        engine::Cursor::SetCursor(cursorTexture1, engine::Vector2(0.0f, 0.0f), engine::CursorMode::Auto);
        if (mobile) {
            // toggleDeployMode flips the mode, so it is called only while deploy mode is on;
            // otherwise it would switch it on.
            if (MobileMultiplayerState::deployMode)
                if (auto* controls = mobile->GetComponent<MobileMultiplayer>()) controls->toggleDeployMode();
            MobileMultiplayerState::camEnabled = false;
        }
        return;
    }
    SetImageColor(characterSelectionButton.get(), kWhite);
    engine::Cursor::SetCursor(cursorTexture, engine::Vector2(0.0f, 0.0f), engine::CursorMode::Auto);
    // Leaving selection mode also drops the selection and hides the target marker.
    for (const auto& unit : ownUnits)
        if (GameObject* go = unit.get())
            if (auto* c = go->GetComponent<CharacterMultiplayer>()) c->selected = false;
    if (GameObject* marker = target.get()) marker->SetActive(false);
    if (mobile) MobileMultiplayerState::camEnabled = true;
}

void CharacterManagerMultiplayer::selectUnit(int index) {
    if (highlightSelectedButton) {
        // All outlines go off first, then the one on the button that the event system holds as
        // selected goes on. The index plays no part in this, so a call without a button press
        // leaves no outline.
        for (const troop& t : troops)
            if (GameObject* b = t.button.get())
                if (auto* outline = b->GetComponent<engine::Outline>()) outline->SetEnabled(false);
        if (engine::EventSystem* events = engine::EventSystem::current())
            if (GameObject* pressed = events->currentSelectedGameObject())
                if (auto* outline = pressed->GetComponent<engine::Outline>()) outline->SetEnabled(true);
    }
    // Stored unchecked; price and PlaceTroop test the range when the value is used.
    selectedUnit = index;
}

// Only arms the bomb. The next press that hits something outside the UI drops it, through
// ClickSteps.
void CharacterManagerMultiplayer::placeBomb() {
    if (isLocalPlayer()) bombArmed = true;
}

void CharacterManagerMultiplayer::AddGold() {
    if (!isLocalPlayer() || GameManagerMultiplayer::count() != 2) return;
    // With gold 95, addGold 10 and maxGold 100 the result is 100. Gold that already is at or above
    // the maximum stays unchanged.
    if (gold < maxGold) gold = std::min(gold + static_cast<float>(addGold), maxGold);
}

// ---- kills ----

void CharacterManagerMultiplayer::showKillNotice(const std::string& unitType) {
    GameObject* list = killsList.get();
    if (!killLabel || !list) return;
    // Each kill adds its own label under the list; false keeps the label's local placement
    // relative to its new parent.
    GameObject* label = engine::Instantiate(killLabel.get(), list->transform(), false);
    if (!label) return;
    if (auto* text = label->GetComponentInChildren<engine::Text>(true))
        text->text = "ENEMY " + Upper(unitType) + " KILLED";
}

engine::Coroutine CharacterManagerMultiplayer::showGoldWarning() {
    GameObject* warning = goldWarning.get();
    // While the warning is visible further presses end here, so they neither start a second timer
    // nor extend the first.
    if (!warning || warning->activeSelf()) co_return;
    warning->SetActive(true);
    co_await engine::WaitForSeconds(kGoldWarningSeconds);
    // The reference is read again because the object may have been destroyed during the wait.
    if (GameObject* w = goldWarning.get()) w->SetActive(false);
}

engine::Coroutine CharacterManagerMultiplayer::showDeployWarning(int side) {
    // Any side other than 1 or 2 gives an empty reference, and the coroutine ends without showing
    // anything.
    engine::Ref<GameObject> warning = side == 2 ? deployWarning2 : side == 1 ? deployWarning1 : nullptr;
    if (!warning) co_return;
    warning->SetActive(true);
    co_await engine::WaitForSeconds(kDeployWarningSeconds);
    if (GameObject* w = warning.get()) w->SetActive(false);
}

// ---- remote calls ----

void CharacterManagerMultiplayer::CallCmdSpawnUnit(const Vector3& position, int troopIndex) {
    // The arguments have to stand in the order of CmdSpawnUnit's parameters, since the receiving
    // peer reads them back for that handler.
    remote::SendCommand(this, kCmdSpawnUnit, "CmdSpawnUnit", &CharacterManagerMultiplayer::CmdSpawnUnit, position,
                        troopIndex);
}
void CharacterManagerMultiplayer::CallCmdEnemyUnitKilled(const std::string& tag, const std::string& unitType) {
    remote::SendCommand(this, kCmdEnemyUnitKilled, "CmdEnemyUnitKilled",
                        &CharacterManagerMultiplayer::CmdEnemyUnitKilled, tag, unitType);
}
void CharacterManagerMultiplayer::CallCmdSpawnExplosion(const Vector3& position) {
    remote::SendCommand(this, kCmdSpawnExplosion, "CmdSpawnExplosion", &CharacterManagerMultiplayer::CmdSpawnExplosion,
                        position);
}
// Sent by SpawnTroop for each new unit, so that both peers give it the same side, targets and bar
// color.
void CharacterManagerMultiplayer::CallRpcAddTags(GameObject* unit, const std::string& unitTag,
                                                 const std::string& attackTag, const std::string& attackCastleTag,
                                                 const Color& healthBarColor) {
    remote::SendRpc(this, kRpcAddTags, "RpcAddTags", unit, unitTag, attackTag, attackCastleTag, healthBarColor);
}
void CharacterManagerMultiplayer::CallRpcEnemyUnitKilled(const std::string& tag, const std::string& unitType) {
    remote::SendRpc(this, kRpcEnemyUnitKilled, "RpcEnemyUnitKilled", tag, unitType);
}

// Entry point for the command on the host, found through the id given in RegisterCalls; the Invoke
// functions below do the same for the other calls.
void CharacterManagerMultiplayer::InvokeCmdSpawnUnit(engine::NetworkBehaviour* t, engine::NetworkReader& r) {
    remote::InvokeCommand(t, r, "CmdSpawnUnit", &CharacterManagerMultiplayer::CmdSpawnUnit);
}
void CharacterManagerMultiplayer::InvokeCmdEnemyUnitKilled(engine::NetworkBehaviour* t, engine::NetworkReader& r) {
    remote::InvokeCommand(t, r, "CmdEnemyUnitKilled", &CharacterManagerMultiplayer::CmdEnemyUnitKilled);
}
void CharacterManagerMultiplayer::InvokeCmdSpawnExplosion(engine::NetworkBehaviour* t, engine::NetworkReader& r) {
    remote::InvokeCommand(t, r, "CmdSpawnExplosion", &CharacterManagerMultiplayer::CmdSpawnExplosion);
}
void CharacterManagerMultiplayer::InvokeRpcAddTags(engine::NetworkBehaviour* t, engine::NetworkReader& r) {
    remote::InvokeRpc(t, r, "RpcAddTags", &CharacterManagerMultiplayer::RpcAddTags);
}
void CharacterManagerMultiplayer::InvokeRpcEnemyUnitKilled(engine::NetworkBehaviour* t, engine::NetworkReader& r) {
    remote::InvokeRpc(t, r, "RpcEnemyUnitKilled", &CharacterManagerMultiplayer::RpcEnemyUnitKilled);
}

bool CharacterManagerMultiplayer::OnField(const Vector3& point) {
    // Coordinates can come from the other peer, and NaN or infinity would make the ray below
    // meaningless.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    // A point at y = 1 is probed from y = 6 down to y = -4. All hits are examined rather than the
    // first, so a unit standing on the spot does not hide the ground beneath it.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(point + Vector3(0.0f, kFieldProbe, 0.0f), Vector3::down, 2.0f * kFieldProbe))
        if (hit.collider && hit.collider->gameObject()->CompareTag(kBattleGroundTag)) return true;
    return false;
}

// Runs on the host, on the manager of the player who asked. Index, place and gold are tested
// before anything changes, so a refused request leaves only a warning in the log.
void CharacterManagerMultiplayer::CmdSpawnUnit(const Vector3& position, int troopIndex) {
    const std::string who = fmt::format("CmdSpawnUnit from connection {}", connectionToClient());
    if (troopIndex < 0 || troopIndex >= static_cast<int>(troops.size())) {
        engine::Debug::LogWarningf("{}: troop {} is not in the list of {}; ignored", who, troopIndex, troops.size());
        return;
    }
    // OnOwnHalf reads this manager's own position, so the half tested is the requesting player's
    // and not the host's.
    if (!OnField(position) || (ownHalfOnly && !OnOwnHalf(position))) {
        engine::Debug::LogWarningf("{}: ({}, {}, {}) is not on that player's part of the field; ignored", who,
                                   position.x, position.y, position.z);
        return;
    }
    const float cost = static_cast<float>(price(troopIndex));
    // With addGold = 10 the slack is 20: an estimate of 40 still pays for a troop costing 60, but
    // not for one costing 61.
    if (_clientGold + static_cast<float>(kGoldStepsToSpare * addGold) < cost) {
        engine::Debug::LogWarningf("{}: troop {} costs {}, more gold than that player can have ({}); ignored", who,
                                   troopIndex, cost, _clientGold);
        return;
    }
    // The estimate may fall below zero by the slack. That debt remains until income covers it, so
    // the slack cannot be used afresh for each purchase.
    _clientGold -= cost;
    engine::Debug::Logf("{}: troop {} at ({:.1f}, {:.1f})", who, troopIndex, position.x, position.z);
    SpawnTroop(troopIndex, position, CharacterMultiplayer::kPlayer2Unit, CharacterMultiplayer::kPlayer1Unit,
               CharacterMultiplayer::kPlayer1Castle, kBlue);
}

void CharacterManagerMultiplayer::CmdSpawnExplosion(const Vector3& position) {
    const std::string who = fmt::format("CmdSpawnExplosion from connection {}", connectionToClient());
    // Bombs may land anywhere on the field, so ownHalfOnly is not consulted here.
    if (!OnField(position)) {
        engine::Debug::LogWarningf("{}: ({}, {}, {}) is not on the field; ignored", who, position.x, position.y,
                                   position.z);
        return;
    }
    if (_clientBombCharge < 1.0f - kBombChargeToSpare) {
        engine::Debug::LogWarningf("{}: that player's bomb cannot be charged yet; ignored", who);
        return;
    }
    // The estimate restarts as the client's own charge does in DropBomb.
    _clientBombCharge = 0.0f;
    SpawnNetworked(bombExplosion.get(), position);
    KillNear(position, CharacterMultiplayer::kPlayer1Unit);
}

// Relays the client's report so that the RPC reaches both peers.
void CharacterManagerMultiplayer::CmdEnemyUnitKilled(const std::string& tag, const std::string& unitType) {
    CallRpcEnemyUnitKilled(tag, unitType);
}

void CharacterManagerMultiplayer::RpcAddTags(GameObject* unit, const std::string& unitTag, const std::string& attackTag,
                                             const std::string& attackCastleTag, const Color& healthBarColor) {
    // The reference is null when this peer does not have the unit.
    if (!unit) return;
    // This tag puts the unit into ownUnits on its owner's peer and lets KillNear find it on the
    // host.
    unit->tag = unitTag;
    auto* character = unit->GetComponent<CharacterMultiplayer>();
    if (!character) return;
    character->attackTag = attackTag;
    character->attackCastleTag = attackCastleTag;
    if (GameObject* fill = character->healthBarFill.get())
        if (auto* image = fill->GetComponent<engine::Image>()) image->color = healthBarColor;
}

// The tag is that of the unit that died, so a dead Player 1 unit is a kill for Player 2. Both
// peers raise the counter, but the notice appears only on the killer's side: on the client for a
// Player 1 unit, on the host for a Player 2 unit. Other tags are ignored.
void CharacterManagerMultiplayer::RpcEnemyUnitKilled(const std::string& tag, const std::string& unitType) {
    if (tag == CharacterMultiplayer::kPlayer1Unit) {
        if (!host) showKillNotice(unitType);
        ++player2kills;
    } else if (tag == CharacterMultiplayer::kPlayer2Unit) {
        if (host) showKillNotice(unitType);
        ++player1kills;
    }
}

}  // namespace kestrune
