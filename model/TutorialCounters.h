#pragma once
// The first mission's request counters: each request to put the gold miner (troop 0) or the soldier
// (troop 1) into the build queue during the first mission adds one, before the gold check, so they
// count requests, not units. The deployment increments them; the battle tutorial (TutorialController,
// which shows them under the same names) resets them at its set-up and reads them.
namespace kestrune {

struct TutorialCounters {
    inline static int TrainedGoldMiners = 0;
    inline static int TrainedSoldiers = 0;
};

}  // namespace kestrune
