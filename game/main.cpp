// The kestrune executable: the engine's drivers with the game described, its classes and report registered.
#include "battle/flow/FlowReport.h"
#include "engine/app/App.h"
#include "game/Game.h"
#include "meta/campaign/MapReport.h"
#include "net/NetReport.h"

int main(int argc, char** argv) {
    engine::Application::Describe(kestrune::GameDescription());  // before the command line is read
    kestrune::AddGameReportSection();
    kestrune::AddMapReportSection();
    kestrune::AddNetReportSection();
    return engine::app::Main(argc, argv, &kestrune::RegisterGameClasses);
}
