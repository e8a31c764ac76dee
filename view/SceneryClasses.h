#pragma once
// Registers the classes of the battlefield scenery, the scene lighting, the player colours, the battle
// pop-up and the frame-rate label with the engine, so content can name them. The engine modules whose
// enums and classes they use (render, physics, UI) are registered by their own Register…Module. Idempotent.
namespace kestrune {

void RegisterSceneryClasses();

}  // namespace kestrune
