/*
 * Looks up networked objects by id and, when one is destroyed, takes it out of the shared tables
 * in NetworkState. On the server it also queues a destroy message for the ready remote clients.
 */
#include "engine/net/NetworkIdentity.h"

#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkState.h"

namespace engine {

void NetworkIdentity::Reflect(ClassBuilder<NetworkIdentity>& c) { c.Field("assetId", &NetworkIdentity::assetId); }

NetworkIdentity* NetworkIdentity::Find(std::uint32_t netId) {
    if (netId == 0) return nullptr;
    return Net().serverActive ? NetworkServer::FindLocalObject(netId) : NetworkClient::FindLocalObject(netId);
}

void NetworkIdentity::OnDestroy() {
    NetworkState& net = Net();
    if (_state.netId == 0) return;
    // An entry goes only if it still points at this identity, so another object under the same id
    // keeps its place.
    if (auto it = net.clientObjects.find(_state.netId); it != net.clientObjects.end() && it->second.get() == this)
        net.clientObjects.erase(it);
    if (net.localPlayer.get() == gameObject()) net.localPlayer.reset();
    auto it = net.serverObjects.find(_state.netId);
    // A client's copy returns here, so the server's original alone announces the destruction.
    if (it == net.serverObjects.end() || it->second.get() != this) return;
    net.serverObjects.erase(it);
    NetworkWriter w;
    w.StartMessage(MsgType::ObjectDestroy);
    w.WriteNetworkId(_state.netId);
    w.FinishMessage();
    for (auto& [id, c] : net.connections)
        if (!c.local && c.ready) netdetail::AppendTo(c.outbox, w.bytes());
}

}  // namespace engine
