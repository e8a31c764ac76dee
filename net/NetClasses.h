#pragma once
// The networked battle's classes for content: CharacterManagerMultiplayer, CharacterMultiplayer,
// ArcherMultiplayer, GameManagerMultiplayer and MobileMultiplayer, with their remote calls registered in
// the multiplayer layer's tables. Idempotent.
namespace kestrune {

void RegisterNetClasses();

}  // namespace kestrune
