/*
 * Runs one player's side of the networked battle: tags and colours the castle, sends its pieces'
 * lives from the host, shows both strengths and ends the battle. The server compares the lives
 * each frame and serialises changes; the receiving peer writes them into its own pieces, and the
 * strengths are summed again from the castle tags. The display and end state live in the local
 * player's object, so the other player's copy mostly carries castle data. Tags must be set before
 * strengths are summed, and the scene objects looked up before the result panel is hidden.
 */
#include "net/GameManagerMultiplayer.h"

#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkManagerHUD.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkWriter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/CharacterMultiplayer.h"
#include "units/field/Castle.h"

namespace kestrune {

using engine::Color;
using engine::GameObject;

namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kDefeatColor{0.9f, 0.2f, 0.2f, 0.95f};
const Color kVictoryColor{0.0f, 0.7f, 0.8f, 0.95f};
constexpr const char* kBackToMenuButton = "Back to menu button";

// Logs the same error whether the object or its component is absent, and returns null. Callers
// store that null, and every later use tests it, so a scene lacking one label still runs the
// battle.
template <class T>
T* FindComponent(const char* name) {
    GameObject* go = GameObject::Find(name);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c)
        engine::Debug::LogErrorf("GameManagerMultiplayer: no active scene object \"{}\" to show the battle on", name);
    return c;
}

void SetStockPanelShown(bool shown) {
    if (auto* hud = engine::FindObjectOfType<engine::NetworkManagerHUD>()) hud->showGUI = shown;
}

// Cuts the fraction off: 99.9 shows as 99, and 0.5 shows as 0 although the battle goes on, since
// the end test compares the float itself with 0.
std::string Whole(float v) { return std::to_string(static_cast<long long>(v)); }

// A maximum of 0 gives an empty bar instead of a division by zero; 150 of 200 gives 0.75.
float Fill(float value, float max) { return max > 0.0f ? value / max : 0.0f; }

}  // namespace

GameManagerMultiplayer::GameManagerMultiplayer() { RegisterCalls(); }

void GameManagerMultiplayer::RegisterCalls() {
    // The initialiser of a function-local static runs once per process, so each constructor can
    // call this without registering the call again.
    static const bool done = [] {
        RegisterRpcDelegate(typeid(GameManagerMultiplayer), kRpcEndBattle, &InvokeRpcEndBattle, "RpcEndBattle");
        engine::NetworkClasses::Register("GameManagerMultiplayer", 0);
        return true;
    }();
    (void)done;
}

// Counts the objects present on this peer, its own included. The result therefore depends on what
// has spawned here so far.
int GameManagerMultiplayer::count() {
    return static_cast<int>(engine::FindObjectsOfType<GameManagerMultiplayer>().size());
}

void GameManagerMultiplayer::Reflect(engine::ClassBuilder<GameManagerMultiplayer>& c) {
    c.Field("fadespeed", &GameManagerMultiplayer::fadespeed).Field("cam", &GameManagerMultiplayer::cam);
    c.Method("backToMenu", &GameManagerMultiplayer::backToMenu);
}

CharacterManagerMultiplayer* GameManagerMultiplayer::deployment() const {
    return GetComponent<CharacterManagerMultiplayer>();
}

engine::CanvasGroup* GameManagerMultiplayer::GroupOf(GameObject* go) {
    return go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
}

// Tags direct children only. The tags are what SumCastleStrength adds up by and what units search
// for when choosing a piece to attack, so a piece must hang directly under this object to count.
void GameManagerMultiplayer::TagCastle(const char* tag, const Color& flagColor) {
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i)->gameObject();
        // The camera sits under the same root and keeps its own tag, so it is not taken for part
        // of the castle.
        if (!child->GetComponent<engine::Camera>()) child->tag = tag;
    }
    const float x = root->position().x;
    for (GameObject* flag : GameObject::FindGameObjectsWithTag(kFlagTag)) {
        const float fx = flag->transform()->position().x;
        // A flag belongs to the castle on its side of x = 0. With the castle at x = -12, a flag at
        // -10 is coloured, while one at 10 or exactly 0 is left alone.
        if (!((fx < 0.0f && x < 0.0f) || (fx > 0.0f && x > 0.0f))) continue;
        if (auto* mesh = flag->GetComponent<engine::SkinnedMeshRenderer>())
            if (engine::Material* m = mesh->material()) m->color = flagColor;
    }
}

void GameManagerMultiplayer::OnStartLocalPlayer() {
    // Two objects here mean the opponent was present first, which makes this peer Player 2.
    // Otherwise it is Player 1, and the host flag set below decides every later "own or other"
    // choice.
    if (count() == 2) {
        TagCastle(CharacterMultiplayer::kPlayer2Castle, kBlue);
        engine::Debug::Log("GameManagerMultiplayer: this peer is Player 2 (blue)");
    } else {
        TagCastle(CharacterMultiplayer::kPlayer1Castle, kRed);
        if (CharacterManagerMultiplayer* d = deployment()) d->host = true;
        engine::Debug::Log("GameManagerMultiplayer: this peer is Player 1 (red)");
    }
    if (GameObject* camera = cam.get()) camera->SetActive(true);
}

void GameManagerMultiplayer::Start() {
    const float x = transform()->position().x;
    transform()->SetLocalEulerAngles(engine::Vector3(0.0f, x < 0.0f ? 180.0f : 0.0f, 0.0f));
    if (!isLocalPlayer()) {
        // The other player's copy takes whichever side is free. On Player 1's peer the local
        // castle already has the Player 1 tag, so the copy becomes Player 2; on Player 2's peer no
        // such tag exists, so it becomes Player 1.
        if (GameObject::FindWithTag(CharacterMultiplayer::kPlayer1Castle))
            TagCastle(CharacterMultiplayer::kPlayer2Castle, kBlue);
        else
            TagCastle(CharacterMultiplayer::kPlayer1Castle, kRed);
        return;
    }
    leftStrengthText = FindComponent<engine::Text>("Left castle strength text");
    rightStrengthText = FindComponent<engine::Text>("Right castle strength text");
    leftStrengthBar = FindComponent<engine::Image>("Left castle strength bar");
    rightStrengthBar = FindComponent<engine::Image>("Right castle strength bar");
    connectionPanel = GameObject::Find("Connection");
    // The lookups from here on need active objects, so they all come before the result panel is
    // switched off below; afterwards the panel could not be found by name.
    battleResult = GameObject::Find("Battle result");
    resultTitle = FindComponent<engine::Text>("result title");
    durationText = FindComponent<engine::Text>("duration");
    killedEnemiesText = FindComponent<engine::Text>("killed enemies");
    killedAlliesText = FindComponent<engine::Text>("killed allies");
    if (GameObject* button = GameObject::Find(kBackToMenuButton))
        if (auto* press = button->GetComponent<engine::Button>()) {
            // The button may outlive this object. The listener holds a Ref and tests it on each
            // press, so a press after the object is gone does nothing.
            engine::Ref<GameManagerMultiplayer> self(this);
            press->onClick.AddListener([self] {
                if (GameManagerMultiplayer* m = self.get()) m->backToMenu();
            });
        }
    if (GameObject* result = battleResult.get())
        result->SetActive(false);
    else
        engine::Debug::LogError("GameManagerMultiplayer: no active scene object \"Battle result\"");
    if (engine::CanvasGroup* group = GroupOf(connectionPanel.get()))
        connectionPanelAlpha = group->alpha;
    else
        engine::Debug::LogError("GameManagerMultiplayer: no active \"Connection\" panel with a canvas group");
    // Kept apart from the fading value so that ShowWaitingAgain can restore the panel's original
    // opacity.
    _panelStartAlpha = connectionPanelAlpha;
    battleEnded = false;
    SumCastleStrength();
    // Player 1's sum serves as the full strength of both sides, because the opponent's castle may
    // not be here yet. If it is 0 at this point, ShowCurrentStrengths takes it again later.
    player1MaxStrength = player2MaxStrength = player1Strength;
}

// Pieces at or below 0 are left out, so damage beyond a piece's last life does not reduce the
// others: lives of 40, -5 and 30 sum to 70, not 65.
void GameManagerMultiplayer::SumCastleStrength() {
    player1Strength = player2Strength = 0.0f;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle))
        if (auto* piece = go->GetComponent<Castle>(); piece && piece->lives > 0.0f) player2Strength += piece->lives;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer1Castle))
        if (auto* piece = go->GetComponent<Castle>(); piece && piece->lives > 0.0f) player1Strength += piece->lives;
}

// The index sent over the network is the child's name, which must be a decimal integer from first
// to last character: "12" is taken, while "12a", "+3" and an empty name are skipped.
std::vector<std::pair<int, Castle*>> GameManagerMultiplayer::Pieces() const {
    std::vector<std::pair<int, Castle*>> out;
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i)->gameObject();
        int index = 0;
        const std::string& name = child->name;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
        if (name.empty() || ec != std::errc() || end != name.data() + name.size()) continue;
        if (auto* piece = child->GetComponent<Castle>()) out.emplace_back(index, piece);
    }
    return out;
}

// Compares the lives in child order with those last marked for sending. A lost piece changes the
// vector's length and so counts as a change too; the first call with any piece also differs from
// the empty start.
void GameManagerMultiplayer::MarkCastleChanges() {
    std::vector<float> now;
    for (auto& [index, piece] : Pieces()) now.push_back(piece->lives);
    if (now != _sentPieceLives) {
        SetDirtyBit(kCastleBit);
        _sentPieceLives = std::move(now);
    }
}

bool GameManagerMultiplayer::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
    // A spawn carries the whole castle without a mask, while an update starts with its dirty mask.
    // OnDeserialize must branch in the same way, or the reader would take the mask for the piece
    // count.
    const std::uint32_t d = initialState ? kCastleBit : syncVarDirtyBits();
    if (!initialState) writer.WritePackedUInt32(d);
    if (d & kCastleBit) {
        const auto pieces = Pieces();
        writer.WritePackedUInt32(static_cast<std::uint32_t>(pieces.size()));
        for (auto& [index, piece] : pieces) {
            writer.WritePackedInt32(index);
            writer.WriteFloat(piece->lives);
        }
    }
    return d != 0;
}

void GameManagerMultiplayer::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
    const std::uint32_t d = initialState ? kCastleBit : reader.ReadPackedUInt32();
    if (!(d & kCastleBit)) return;
    const std::uint32_t count = reader.ReadPackedUInt32();
    // Checked before the loop so that a count from the network cannot make it collect an unbounded
    // list.
    if (count > kMaxPieces) {
        reader.Fail("more castle pieces than a castle has");
        return;
    }
    // Everything is read before any piece is touched, so a message that breaks off halfway leaves
    // the castle as it was.
    std::vector<std::pair<int, float>> sent;
    for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
        const int index = reader.ReadPackedInt32();
        const float value = reader.ReadFloat();
        sent.emplace_back(index, value);
    }
    if (!reader.ok()) return;
    for (auto& [index, piece] : Pieces()) {
        float value = 0.0f;  // a piece the host no longer has has fallen there
        // Matching goes by index, so the order of children may differ between peers. If an index
        // comes twice, the last finite value counts.
        for (auto& [i, v] : sent)
            if (i == index && std::isfinite(v)) value = v;
        piece->lives = value;
    }
    // The castle just updated may belong to the other player, but the display belongs to the local
    // one. Its left text is set in Start, so the test also skips a manager that has not started
    // yet.
    for (GameManagerMultiplayer* m : engine::FindObjectsOfType<GameManagerMultiplayer>())
        if (m->isLocalPlayer() && m->leftStrengthText) m->ShowCurrentStrengths();
}

void GameManagerMultiplayer::ShowCurrentStrengths() {
    SumCastleStrength();
    // A divisor of 0 is never used: it is taken again once Player 1's castle is known here.
    if (player1MaxStrength <= 0.0f) player1MaxStrength = player2MaxStrength = player1Strength;
    CharacterManagerMultiplayer* d = deployment();
    if (d && d->host)
        ShowStrengths(player1Strength, player1MaxStrength, player2Strength, player2MaxStrength, kRed, kBlue);
    else
        ShowStrengths(player2Strength, player2MaxStrength, player1Strength, player1MaxStrength, kBlue, kRed);
}

void GameManagerMultiplayer::ShowWaitingAgain() {
    GameObject* panel = connectionPanel.get();
    if (!panel) return;
    panel->SetActive(true);
    fadingConnectionPanel = false;
    connectionPanelAlpha = _panelStartAlpha;
    if (engine::CanvasGroup* group = GroupOf(panel)) group->alpha = connectionPanelAlpha;
    SetStockPanelShown(true);
}

void GameManagerMultiplayer::Update() {
    // Precedes the local-player return because the server has to watch both castles, including the
    // one of the remote player.
    if (isServer()) MarkCastleChanges();
    if (!isLocalPlayer()) return;
    const float dt = engine::Time::deltaTime;
    CharacterManagerMultiplayer* d = deployment();
    const bool isHost = d && d->host;

    if (count() != 2) {
        engine::Time::timeScale = 0.0f;
        // Clearing the flag brings the waiting panel back once per lost opponent. After the battle
        // has ended it stays away, leaving the result on screen.
        if (_hadTwoPlayers && !battleEnded) {
            _hadTwoPlayers = false;
            ShowWaitingAgain();
        }
    } else {
        _hadTwoPlayers = true;
        if (!battleEnded) battleTime += dt;

        GameObject* panel = connectionPanel.get();
        // Holds for one frame per wait: the fade flag blocks it while fading, and the inactive
        // panel blocks it afterwards. This is also where the time stopped during the wait starts
        // again.
        if (panel && panel->activeSelf() && !fadingConnectionPanel) {
            engine::Time::timeScale = 1.0f;
            fadingConnectionPanel = true;
            SetStockPanelShown(false);
        }
        if (fadingConnectionPanel && connectionPanelAlpha > 0.0f) {
            // With a fadespeed of 0.5, an alpha of 1 is used up after 2 seconds. The step may end
            // slightly below 0, and the next frame then takes the branch that hides the panel.
            connectionPanelAlpha -= dt * fadespeed;
            if (engine::CanvasGroup* group = GroupOf(panel)) group->alpha = connectionPanelAlpha;
        } else if (connectionPanelAlpha <= 0.0f) {
            fadingConnectionPanel = false;
            if (panel) panel->SetActive(false);
        }

        ShowCurrentStrengths();
        // The host alone judges the end, and the condition stays true in later frames, so the call
        // can be sent repeatedly; endBattle ignores all but the first. isHost also guarantees that
        // d is not null.
        if (isHost && (player1Strength <= 0.0f || player2Strength <= 0.0f))
            CallRpcEndBattle(player1Strength, player2Strength, battleTime, d->player1kills, d->player2kills);
    }

    engine::CanvasGroup* result = GroupOf(battleResult.get());
    // The result fades in first and time stops afterwards, as the fade itself advances by dt. The
    // zero time scale then keeps the second branch from running again, so the host is stopped
    // once.
    if (battleEnded && result && result->alpha < 1.0f) {
        result->alpha += dt * fadespeed;
    } else if (battleEnded && engine::Time::timeScale != 0.0f) {
        engine::Time::timeScale = 0.0f;
        if (engine::NetworkServer::active()) {
            if (engine::NetworkManager* manager = engine::NetworkManager::singleton())
                manager->StopHost();
            else
                engine::NetworkServer::Shutdown();
        }
    }
}

// Left is the viewer's own castle on both peers, so the two screens are mirrored while each side
// keeps its colour.
void GameManagerMultiplayer::ShowStrengths(float own, float ownMax, float other, float otherMax, const Color& ownColor,
                                           const Color& otherColor) {
    if (engine::Text* t = leftStrengthText.get()) t->text = Whole(own);
    if (engine::Text* t = rightStrengthText.get()) t->text = Whole(other);
    if (engine::Image* bar = rightStrengthBar.get()) {
        bar->fillAmount = Fill(other, otherMax);
        bar->color = otherColor;
    }
    if (engine::Image* bar = leftStrengthBar.get()) {
        bar->fillAmount = Fill(own, ownMax);
        bar->color = ownColor;
    }
}

void GameManagerMultiplayer::CallRpcEndBattle(float p1, float p2, float time, int k1, int k2) {
    // The values are written in this order and must match RpcEndBattle's parameters, Player 1
    // before Player 2 in both pairs.
    remote::SendRpc(this, kRpcEndBattle, "RpcEndBattle", p1, p2, time, k1, k2);
}

void GameManagerMultiplayer::InvokeRpcEndBattle(engine::NetworkBehaviour* target, engine::NetworkReader& reader) {
    remote::InvokeRpc(target, reader, "RpcEndBattle", &GameManagerMultiplayer::RpcEndBattle);
}

// On the client the call arrives at the copy of the host's object, which has no display. The main
// camera sits under the local player's object, so its root leads to the manager that shows the
// result.
void GameManagerMultiplayer::RpcEndBattle(float p1, float p2, float time, int k1, int k2) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (auto* own = camera->transform()->root()->gameObject()->GetComponent<GameManagerMultiplayer>())
        own->endBattle(p1, p2, time, k1, k2);
}

void GameManagerMultiplayer::endBattle(float p1, float p2, float time, int k1, int k2) {
    if (battleEnded || !isLocalPlayer()) return;
    CharacterManagerMultiplayer* d = deployment();
    const bool isHost = d && d->host;
    GameObject* panel = battleResult.get();
    if (engine::CanvasGroup* group = GroupOf(panel)) group->alpha = 0.0f;
    auto* image = panel ? panel->GetComponent<engine::Image>() : nullptr;
    engine::Text* title = resultTitle.get();
    // Defeat is tested first, so if both castles are at 0 both peers show a defeat. With p1 = 0
    // and p2 = 80, the host shows defeat and the client victory.
    if ((isHost && p1 <= 0.0f) || (!isHost && p2 <= 0.0f)) {
        if (image) image->color = kDefeatColor;
        if (title) title->text = kDefeat;
    } else if ((isHost && p2 <= 0.0f) || (!isHost && p1 <= 0.0f)) {
        if (image) image->color = kVictoryColor;
        if (title) title->text = kVictory;
    }
    // Kills are counted per player: with k1 = 7 and k2 = 4, the host shows 7 enemies and 4 allies
    // killed, the client 4 and 7.
    if (engine::Text* t = killedEnemiesText.get()) t->text = std::to_string(isHost ? k1 : k2);
    if (engine::Text* t = killedAlliesText.get()) t->text = std::to_string(isHost ? k2 : k1);
    if (engine::Text* t = durationText.get()) t->text = fmt::format("{:.1f}s", time);
    if (panel) panel->SetActive(true);
    // Stops the battle clock, makes repeated end calls return early and lets Update fade in the
    // panel from the alpha of 0 set above.
    battleEnded = true;
    engine::Debug::Logf("GameManagerMultiplayer: {} after {:.1f}s (enemies killed {}, allies lost {})",
                        title ? title->text : std::string("battle over"), time, isHost ? k1 : k2, isHost ? k2 : k1);
}

void GameManagerMultiplayer::backToMenu() {
    SetStockPanelShown(true);
    const engine::Scene scene = engine::SceneManager::GetActiveScene();
    // Reloads the active scene, which resets the battle's scene objects. A scene with a negative
    // build index cannot be loaded by number, so its name is used.
    if (scene.buildIndex >= 0)
        engine::SceneManager::LoadScene(scene.buildIndex);
    else
        engine::SceneManager::LoadScene(scene.name);
}

}  // namespace kestrune
