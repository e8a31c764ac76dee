/*
 * Builds a JSON snapshot from the static game model and the current GameController, and registers
 * the builder with the report.
 */
#include "battle/flow/FlowReport.h"

#include "battle/flow/GameController.h"
#include "engine/core/ReportSections.h"
#include "model/GameModel.h"

namespace kestrune {

nlohmann::json GameReport() {
    // Without a controller the phase is "none" and the wave count 0, while the model's values are
    // reported all the same.
    const GameController* controller = GameController::Instance.get();
    return {
        {"gold", GameModel::Gold},
        {"level", GameModel::StoredLevel()},
        {"phase", controller ? controller->PhaseName() : "none"},
        {"reinforcementsSent", GameModel::ReinforcementsSent},
        {"reinforcementWaves", controller ? controller->wavesSent() : 0},
        {"sides",
         {{"PlayerTroops", GameModel::PlayerTroops.size()},
          {"PlayerHumanTroops", GameModel::PlayerHumanTroops.size()},
          {"PlayerNonHumanTroops", GameModel::PlayerNonHumanTroops.size()},
          {"PlayerStrongTroops", GameModel::PlayerStrongTroops.size()},
          {"PlayerTargets", GameModel::PlayerTargets.size()},
          {"EnemyTargets", GameModel::EnemyTargets.size()},
          {"ArmyTargets", GameModel::ArmyTargets.size()}}},
    };
}

// Passes the function, not its result, so values are read at evaluation time.
void AddGameReportSection() { engine::AddReportSection("game", &GameReport); }

}  // namespace kestrune
