// The kestrune executable: the engine's drivers with the game's classes and report registered.
#include "battle/FlowReport.h"
#include "engine/app/App.h"
#include "game/Game.h"
#include "net/NetReport.h"

int main(int argc, char** argv) {
    kestrune::AddGameReportSection();
    kestrune::AddNetReportSection();
    return engine::app::Main(argc, argv, &kestrune::RegisterGameClasses);
}
