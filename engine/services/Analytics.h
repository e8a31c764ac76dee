#pragma once
// Analytics: the game collects nothing and sends nothing. What remains of the analytics module is the
// flag that limits user tracking, which the privacy consent sets: it is kept here (for the process)
// and every change of it is logged ("Analytics: limit user tracking = True|False"). One implementation
// serves the window, headless runs and tests alike.
namespace engine::services {

class Analytics {
public:
    Analytics() = delete;

    static void SetLimitUserTracking(bool limit);
    static bool limitUserTracking();
    static void Reset();  // back to not limited (tests)
};

}  // namespace engine::services
