// The kestrune executable: the engine's drivers with the game's classes registered.
#include "engine/app/App.h"
#include "game/Game.h"

int main(int argc, char** argv) { return engine::app::Main(argc, argv, &kestrune::RegisterGameClasses); }
