#pragma once
// GameManagerMultiplayer: the networked battle's flow, on every player object beside its
// CharacterManagerMultiplayer. The battle runs only while exactly two player objects exist.
//
// Roles (when the layer makes an object this peer's own player): with another player object already
// there this is Player 2 (its castle pieces — the player object's children without a camera — are tagged
// "Player 2 castle", the flags on its side blue), otherwise Player 1 (tagged "Player 1 castle", flags
// red, `host` of its deployment controller set). Its camera child is switched on.
// Set-up of every player object: turned 180° about y when it stands at x < 0; the other player's object
// tags its pieces as the side that is not tagged yet; this peer's own object finds the strength displays,
// the connection panel ("Connection"), the result panel ("Battle result"), and takes both bars'
// divisors from the Player 1 total.
// Every frame, on this peer's own object: time stands still (scale 0) while there are not two players;
// otherwise the battle time runs, the connection panel fades out (time scale 1, the layer's stock panel
// hidden), the strengths are summed and shown (own side left), and the host, once a side's strength is
// 0, tells every peer with RpcEndBattle (every frame while it holds). endBattle shows the result once:
// "DEFEAT" (0.9, 0.2, 0.2, 0.95) or "VICTORY" (0, 0.7, 0.8, 0.95) — DEFEAT when both sides fell —, the
// duration with one decimal and "s", the kills each way; the result panel fades in, then time stops and
// the host stops hosting. backToMenu shows the stock panel again and reloads the scene.
//
// Two mends: a bar whose divisor is still 0 takes the Player 1 total once there is one (and shows
// nothing until then); and a battle that loses a player after it has run shows the connection panel
// again, whole, with the stock panel, so that time resumes when a player joins again (without it the
// faded-out panel would never fade again and time would stay stopped).
//
// Castle strength is the host's: its units alone lower the pieces' lives, and each player object carries
// the lives of its castle pieces as a synchronised value (dirty bit 1, sent when one changed; the spawn
// carries them whole, so a client that joins late sees the castles as they stand). A client sets its
// copies' pieces to what arrives (a piece the host no longer has falls) and shows the sums at once; the
// host sends the last values as it stops, so both peers end a battle with the same strengths.
//
// Content: "fadespeed", "cam" (the camera child). The result panel's "Back to menu button" is bound to
// backToMenu at set-up (the player object is made at run time, so the scene cannot name it).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkHash.h"
#include "net/RemoteCalls.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kestrune {

class Castle;
class CharacterManagerMultiplayer;

class GameManagerMultiplayer : public engine::NetworkBehaviour {
public:
    static constexpr int kRpcEndBattle = engine::NetworkCallId("GameManagerMultiplayer:Rpc:RpcEndBattle");
    static constexpr const char* kFlagTag = "Flag";
    static constexpr const char* kDefeat = "DEFEAT";
    static constexpr const char* kVictory = "VICTORY";

    // Content.
    float fadespeed = 1.0f;
    engine::Ref<engine::GameObject> cam;

    inline static engine::Ref<engine::GameObject> connectionPanel;
    inline static bool battleEnded = false;

    engine::Ref<engine::Text> leftStrengthText, rightStrengthText;
    engine::Ref<engine::Image> leftStrengthBar, rightStrengthBar;
    float player1Strength = 0.0f;
    float player2Strength = 0.0f;
    float player1MaxStrength = 0.0f;
    float player2MaxStrength = 0.0f;
    bool fadingConnectionPanel = false;
    float connectionPanelAlpha = 1.0f;
    engine::Ref<engine::GameObject> battleResult;
    engine::Ref<engine::Text> resultTitle, durationText, killedEnemiesText, killedAlliesText;
    float battleTime = 0.0f;

    GameManagerMultiplayer();
    static void RegisterCalls();
    // The player objects of the scene: the battle runs while there are exactly two.
    static int count();

    static constexpr std::uint32_t kCastleBit = 1;
    static constexpr std::size_t kMaxPieces = 64;

    void OnStartLocalPlayer() override;
    bool OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
    void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;
    void Start() override;
    void Update() override;

    void SumCastleStrength();
    void CallRpcEndBattle(float p1, float p2, float time, int k1, int k2);
    static void InvokeRpcEndBattle(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    void RpcEndBattle(float p1, float p2, float time, int k1, int k2);
    void endBattle(float p1, float p2, float time, int k1, int k2);
    void backToMenu();

    static void Reflect(engine::ClassBuilder<GameManagerMultiplayer>& c);

private:
    CharacterManagerMultiplayer* deployment() const;
    void TagCastle(const char* tag, const engine::Color& flagColor);
    // Own side left, the other right.
    void ShowStrengths(float own, float ownMax, float other, float otherMax, const engine::Color& ownColor,
                       const engine::Color& otherColor);
    void ShowWaitingAgain();
    static engine::CanvasGroup* GroupOf(engine::GameObject* go);

    // This object's castle pieces (children named by a decimal integer), in child order.
    std::vector<std::pair<int, Castle*>> Pieces() const;
    void MarkCastleChanges();
    void ShowCurrentStrengths();

    std::vector<float> _sentPieceLives;
    float _panelStartAlpha = 1.0f;
    bool _hadTwoPlayers = false;
};

}  // namespace kestrune
