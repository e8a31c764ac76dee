/*
 * Builds a JSON snapshot of the networked battle from live objects and static state. The engine is
 * given the function NetReport, not a finished value. It first finds this peer's own player
 * object, then the deployment controller holding the kill counts, and writes the keys that need
 * neither before those that do. Keys whose object is missing are left out, so a reader must allow
 * for their absence.
 */
#include "net/NetReport.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReportSections.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkServer.h"
#include "engine/ui/Text.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/CharacterMultiplayer.h"
#include "net/GameManagerMultiplayer.h"

namespace kestrune {

namespace {

// A missing label becomes JSON null, which keeps it distinct from a label whose text is empty.
nlohmann::json TextOf(const engine::Ref<engine::Text>& t) {
    return t ? nlohmann::json(t->text) : nlohmann::json(nullptr);
}

nlohmann::json Counters(const engine::NetworkCounters& c, const engine::TransportStats& s) {
    return {{"messagesReceived", c.messagesReceived},
            {"messagesDropped", c.messagesDropped},
            {"messagesSent", c.messagesSent},
            {"bytesSent", s.bytesSent},
            {"bytesReceived", s.bytesReceived}};
}

}  // namespace

nlohmann::json NetReport() {
    const bool server = engine::NetworkServer::active();
    const bool client = engine::NetworkClient::active();
    const auto managers = engine::FindObjectsOfType<GameManagerMultiplayer>();
    GameManagerMultiplayer* own = nullptr;
    for (GameManagerMultiplayer* m : managers)
        if (m->isLocalPlayer()) own = m;
    // When no manager reports itself as local, the client's own record of its player object is
    // asked instead.
    if (!own)
        if (engine::GameObject* p = engine::NetworkClient::localPlayer())
            own = p->GetComponent<GameManagerMultiplayer>();
    const CharacterManagerMultiplayer* deployment = own ? own->GetComponent<CharacterManagerMultiplayer>() : nullptr;
    // The kills are counted on the host's player object, on both peers.
    const CharacterManagerMultiplayer* counting = deployment && deployment->host ? deployment : nullptr;
    // On a client the host's controller is the one that is not local. Before that object exists,
    // counting stays null and the kill keys are omitted.
    if (deployment && !deployment->host)
        for (CharacterManagerMultiplayer* d : engine::FindObjectsOfType<CharacterManagerMultiplayer>())
            if (!d->isLocalPlayer()) counting = d;
    // The controller's host flag decides the role when there is one. Without it the server is
    // tested before the client, because a host can run both: server and client active together
    // give "host", a client alone gives "client".
    nlohmann::json r = {
        {"role", deployment ? (deployment->host ? "host" : "client")
                 : server   ? "host"
                 : client   ? "client"
                            : "none"},
        {"connected", engine::NetworkClient::isConnected()},
        {"players", managers.size()},
        {"timeScale", engine::Time::timeScale},
        {"battleEnded", GameManagerMultiplayer::battleEnded},
        {"units",
         {{"player1", engine::GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer1Unit).size()},
          {"player2", engine::GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Unit).size()}}},
        {"server", Counters(engine::NetworkServer::counters(), engine::NetworkServer::transportStats())},
        {"client", Counters(engine::NetworkClient::counters(), engine::NetworkClient::transportStats())},
    };
    if (own) {
        r["battleTime"] = own->battleTime;
        r["player1Strength"] = own->player1Strength;
        r["player2Strength"] = own->player2Strength;
        // The labels count only while the result panel is active; until then the four values are
        // null, whatever text the labels hold.
        const bool shown = own->battleResult && own->battleResult->activeSelf();
        r["result"] = shown ? TextOf(own->resultTitle) : nlohmann::json(nullptr);
        r["duration"] = shown ? TextOf(own->durationText) : nlohmann::json(nullptr);
        r["killedEnemies"] = shown ? TextOf(own->killedEnemiesText) : nlohmann::json(nullptr);
        r["killedAllies"] = shown ? TextOf(own->killedAlliesText) : nlohmann::json(nullptr);
    }
    if (deployment) r["gold"] = deployment->gold;
    if (counting) {
        r["player1kills"] = counting->player1kills;
        r["player2kills"] = counting->player2kills;
    }
    return r;
}

void AddNetReportSection() { engine::AddReportSection("net", &NetReport); }

}  // namespace kestrune
