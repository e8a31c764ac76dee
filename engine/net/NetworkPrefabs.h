#pragma once
// NetworkPrefabs: the templates that the server may spawn on the network, numbered in registration
// order. Every peer registers the same templates in the same order (the NetworkManager does it from its
// content), so a number names the same template everywhere; the number is written into the template's
// NetworkIdentity (assetId), which its copies carry. A template without a NetworkIdentity is refused.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

class NetworkPrefabs {
public:
    NetworkPrefabs() = delete;
    // The template's number (the same number when it was registered before); -1 (logged) when it has
    // no NetworkIdentity on its root.
    static int Register(GameObject* prototype);
    static GameObject* Find(int assetId);
    static int count();
    static void Clear();
};

}  // namespace engine
