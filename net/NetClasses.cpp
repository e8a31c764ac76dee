/*
 * Makes the networked battle's components known by name to the engine's registry, after the
 * classes with remote calls have registered those calls.
 */
#include "net/NetClasses.h"

#include "engine/core/Component.h"
#include "net/ArcherMultiplayer.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/CharacterMultiplayer.h"
#include "net/GameManagerMultiplayer.h"
#include "net/MobileMultiplayer.h"

namespace kestrune {

void RegisterNetClasses() {
    CharacterManagerMultiplayer::RegisterCalls();
    CharacterMultiplayer::RegisterCalls();
    ArcherMultiplayer::RegisterCalls();
    GameManagerMultiplayer::RegisterCalls();
    engine::Registry::Register<CharacterManagerMultiplayer>("CharacterManagerMultiplayer");
    engine::Registry::Register<CharacterMultiplayer>("CharacterMultiplayer");
    engine::Registry::Register<ArcherMultiplayer>("ArcherMultiplayer");
    engine::Registry::Register<GameManagerMultiplayer>("GameManagerMultiplayer");
    // MobileMultiplayer is a plain component without remote calls, so it has an entry here but no
    // RegisterCalls above.
    engine::Registry::Register<MobileMultiplayer>("MobileMultiplayer");
}

}  // namespace kestrune
