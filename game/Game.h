#pragma once
// The game's side of start-up: what the engine must know of the game (its description), every game
// class registered with the engine's registry (content names them), and what the game adds to the
// headless report.
#include "engine/core/Application.h"

namespace kestrune {

// Kestrune as the engine sees it: the name, the data folder and prefs id under which saved progress is
// found ("kestrune/prefs.db", "KSTP"), the content variable and the class-name prefix.
engine::ApplicationDescription GameDescription();

// Describes the game to the engine, then registers every game class, folder by folder.
void RegisterGameClasses();

}  // namespace kestrune
