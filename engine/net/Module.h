#pragma once
// The multiplayer module: registers NetworkIdentity, NetworkManager and NetworkManagerHUD with the class
// registry. Safe to call more than once.
namespace engine {

void RegisterNetModule();

}  // namespace engine
