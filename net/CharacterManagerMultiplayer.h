#pragma once
// CharacterManagerMultiplayer: one player's deployment controller in the networked battle, on every player
// object beside GameManagerMultiplayer. On the local player's own object it runs that player's side:
// gold income and display, one deploy button per troop, placing units on the own half by click or tap,
// the bomb (charge, arm, aim, drop), box selection of the own units and the selection mode. The host
// (Player 1) spawns what it places; the client (Player 2) asks the host with CmdSpawnUnit. On every
// object and peer it carries out RpcAddTags (a new unit's side) and RpcEnemyUnitKilled (kill counts and
// notices).
//
// Sides: a unit is Player 1's or Player 2's by its tag; Player 1 units attack "Player 2 unit" and
// "Player 2 castle" with a red bar, Player 2 units the reverse with a blue bar. The field is split at
// x = 0; with ownHalfOnly each player places on its own side beyond |x| = 2 only.
//
// Every frame (local player's object, exactly two battle managers present): bomb charge and its bar;
// a press of the left button (or the first touch) that hits something runs the click steps: the gold
// warning, placing, dropping or disarming the bomb; then aiming the bomb's range marker, the selection
// box, own units, "x" (clear the selection), "space" (selectCharacters), the gold bar and text (gold as
// it is, not × 10) and the deploy buttons' tints. The selection box is drawn in the GUI pass and adds
// the own units inside it to the selection.
//
// What the host takes from the client, it checks first (the client is not trusted): CmdSpawnUnit needs
// a troop index of the list, a point on the field ("Battle ground" under it) on the client's own half
// when ownHalfOnly, and the gold the client can have had (the host keeps the client's income by the same
// rule, with one income step to spare for the two clocks); CmdSpawnExplosion needs a point on the field
// and a bomb the client can have charged (the host charges a copy at the same speed, with 10 % to spare).
// Anything else is ignored with one warning.
//
// Content: "rectangleStyle" (a GUI style), "newUnitEffect", "cursorTexture", "cursorTexture1",
// "highlightSelectedButton", "buttonHighlight", "button" (the deploy button template), "bombLoadingSpeed",
// "BombRange", "bombExplosion", "killLabel", "ownHalfOnly", "maxGold", "addGoldTime", "addGold", "troops",
// "gold". Scene objects it finds by name: "Kills list", "Character selection button", "target",
// "Character buttons", "gold warning", "Loading bar", "Bomb button", "Bomb range" (with a spot light),
// "Gold bar", "Gold text", "Unit deploy warning 1", "Unit deploy warning 2".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkHash.h"
#include "engine/ui/GUI.h"
#include "net/RemoteCalls.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace kestrune {

// One deployable troop.
struct troop {
    engine::Ref<engine::GameObject> deployableTroops;  // the unit template (a networked object)
    int troopCosts = 0;
    engine::Ref<engine::Sprite> buttonImage;
    engine::Ref<engine::GameObject> button;  // made by buildDeployButtons
    static void Reflect(engine::RecordBuilder<troop>& r);
};

class CharacterManagerMultiplayer : public engine::NetworkBehaviour {
public:
    static constexpr int kCmdSpawnUnit = engine::NetworkCallId("CharacterManagerMultiplayer:Cmd:CmdSpawnUnit");
    static constexpr int kCmdEnemyUnitKilled =
        engine::NetworkCallId("CharacterManagerMultiplayer:Cmd:CmdEnemyUnitKilled");
    static constexpr int kCmdSpawnExplosion =
        engine::NetworkCallId("CharacterManagerMultiplayer:Cmd:CmdSpawnExplosion");
    static constexpr int kRpcAddTags = engine::NetworkCallId("CharacterManagerMultiplayer:Rpc:RpcAddTags");
    static constexpr int kRpcEnemyUnitKilled =
        engine::NetworkCallId("CharacterManagerMultiplayer:Rpc:RpcEnemyUnitKilled");

    static constexpr const char* kBattleGroundTag = "Battle ground";
    static constexpr const char* kMobileMultiplayerName = "Mobile multiplayer";
    static constexpr float kNeutralStrip = 2.0f;
    static constexpr float kBombIndicatorHeight = 75.0f;
    static constexpr float kGoldWarningSeconds = 2.0f;
    static constexpr float kDeployWarningSeconds = 1.0f;

    // Content.
    engine::GUIStyle rectangleStyle;
    engine::Ref<engine::GameObject> newUnitEffect;
    engine::Ref<engine::Sprite> cursorTexture;
    engine::Ref<engine::Sprite> cursorTexture1;
    bool highlightSelectedButton = false;
    engine::Color buttonHighlight{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Ref<engine::GameObject> button;
    float bombLoadingSpeed = 0.1f;
    float BombRange = 20.0f;
    engine::Ref<engine::GameObject> bombExplosion;
    engine::Ref<engine::GameObject> killLabel;
    bool ownHalfOnly = true;
    float maxGold = 100.0f;
    float addGoldTime = 1.0f;
    int addGold = 1;
    std::vector<troop> troops;
    float gold = 0.0f;

    // Written by code.
    bool host = false;
    int player1kills = 0;
    int player2kills = 0;
    inline static engine::Ref<engine::GameObject> target;
    inline static bool selectionMode = false;
    int selectedUnit = 0;
    engine::Vector2 dragStart, dragEnd;
    bool drawSelectionBox = false;
    bool dragging = false;
    std::vector<engine::Ref<engine::GameObject>> ownUnits;
    engine::Ref<engine::GameObject> goldWarning, characterButtons, characterSelectionButton, loadingBar, bombButton,
        bombRangeIndicator, deployWarning1, deployWarning2, killsList;
    engine::Ref<engine::Image> goldBar;
    engine::Ref<engine::Text> goldText;
    float bombCharge = 0.0f;
    bool bombArmed = false;

    CharacterManagerMultiplayer();
    static void RegisterCalls();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void enemyUnitKilled(const std::string& tag, const std::string& unitType);
    void selectCharacters();
    void selectUnit(int index);
    void placeBomb();
    void AddGold();
    void onBombButton() { placeBomb(); }
    void onSelectionButton() { selectCharacters(); }

    // Send operations.
    void CallCmdSpawnUnit(const engine::Vector3& position, int troopIndex);
    void CallCmdEnemyUnitKilled(const std::string& tag, const std::string& unitType);
    void CallCmdSpawnExplosion(const engine::Vector3& position);
    void CallRpcAddTags(engine::GameObject* unit, const std::string& unitTag, const std::string& attackTag,
                        const std::string& attackCastleTag, const engine::Color& healthBarColor);
    void CallRpcEnemyUnitKilled(const std::string& tag, const std::string& unitType);

    // Handlers.
    static void InvokeCmdSpawnUnit(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeCmdEnemyUnitKilled(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeCmdSpawnExplosion(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcAddTags(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcEnemyUnitKilled(engine::NetworkBehaviour* target, engine::NetworkReader& reader);

    // Bodies.
    void CmdSpawnUnit(const engine::Vector3& position, int troopIndex);
    void CmdEnemyUnitKilled(const std::string& tag, const std::string& unitType);
    void CmdSpawnExplosion(const engine::Vector3& position);
    void RpcAddTags(engine::GameObject* unit, const std::string& unitTag, const std::string& attackTag,
                    const std::string& attackCastleTag, const engine::Color& healthBarColor);
    void RpcEnemyUnitKilled(const std::string& tag, const std::string& unitType);

    // Whether a point is on the battlefield: finite, and an object tagged "Battle ground" lies just under it.
    static bool OnField(const engine::Vector3& point);
    // The click steps of a press on the field (gold warning, placing, dropping or disarming the bomb) for
    // the point p the pointer's ray hit on `hitObject`; Update runs them, tests too (exact points).
    void ClickSteps(const engine::Vector3& p, engine::GameObject* hitObject, bool overUI);

    static void Reflect(engine::ClassBuilder<CharacterManagerMultiplayer>& c);

private:
    void buildDeployButtons();
    void showKillNotice(const std::string& unitType);
    engine::Coroutine showGoldWarning();
    engine::Coroutine showDeployWarning(int side);
    void PlaceTroop(const engine::Vector3& p);
    void DropBomb(const engine::Vector3& p);
    // Units of `tag` within BombRange × 0.5 of p get lives 0.
    void KillNear(const engine::Vector3& p, const char* tag);
    engine::GameObject* SpawnTroop(int index, const engine::Vector3& p, const char* unitTag, const char* attackTag,
                                   const char* attackCastleTag, const engine::Color& color);
    void SpawnNetworked(const engine::GameObject* prototype, const engine::Vector3& p);
    void UpdateClientShadow();
    bool OnOwnHalf(const engine::Vector3& p) const;
    int price(int index) const;

    // The host's copy of what the client can have: its gold and its bomb's charge.
    float _clientGold = 0.0f;
    float _clientGoldTimer = 0.0f;
    float _clientBombCharge = 0.0f;
    bool _shadowStarted = false;
};

}  // namespace kestrune
