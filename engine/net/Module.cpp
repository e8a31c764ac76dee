/*
 * Registers the component classes by name inside a static initialiser, which the language runs
 * once, at the first call, even when several threads call together.
 */
#include "engine/net/Module.h"

#include "engine/core/Reflection.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkManagerHUD.h"

namespace engine {

void RegisterNetModule() {
    static const bool done = [] {
        Registry::Register<NetworkIdentity>("NetworkIdentity");
        Registry::Register<NetworkManager>("NetworkManager");
        Registry::Register<NetworkManagerHUD>("NetworkManagerHUD");
        return true;
    }();
    (void)done;
}

}  // namespace engine
