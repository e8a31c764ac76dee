#pragma once
// The game's side of start-up: registers every game class with the engine's registry (content names
// them), and what the game adds to the headless report.
namespace kestrune {

void RegisterGameClasses();

}  // namespace kestrune
