/*
 * Keeps one process-wide list of spawn templates in which a template's number is its index.
 * Register appends and stamps that index into the NetworkIdentity, and Find turns it back into the
 * template.
 */
#include "engine/net/NetworkPrefabs.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkIdentity.h"

namespace engine {

namespace {
std::vector<Ref<GameObject>>& List() {
    static std::vector<Ref<GameObject>> list;
    return list;
}
}  // namespace

// A null template gives -1 without a log line.
int NetworkPrefabs::Register(GameObject* prototype) {
    if (!prototype) return -1;
    auto* identity = prototype->GetComponent<NetworkIdentity>();
    if (!identity) {
        Debug::LogErrorf(
            "net: the template '{}' has no NetworkIdentity on its root and cannot be spawned on the network",
            prototype->name);
        return -1;
    }
    auto& list = List();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == prototype) return static_cast<int>(i);
    // Taken before the append, so the first template gets 0.
    identity->assetId = static_cast<int>(list.size());
    list.emplace_back(prototype);
    return identity->assetId;
}

GameObject* NetworkPrefabs::Find(int assetId) {
    auto& list = List();
    if (assetId < 0 || assetId >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(assetId)].get();
}

int NetworkPrefabs::count() { return static_cast<int>(List().size()); }

// Numbering starts again from 0 afterwards.
void NetworkPrefabs::Clear() { List().clear(); }

}  // namespace engine
