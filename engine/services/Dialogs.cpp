/*
 * Logs an alert and hands it to the current Dialogs, by default a ScriptedDialogs that calls back
 * before ShowAlert returns.
 */
#include "engine/services/Dialogs.h"

#include "engine/core/Debug.h"
#include "engine/services/Services.h"

namespace engine::services {
namespace {

ServiceSlot<Dialogs>& slot() {
    static ServiceSlot<Dialogs> s([] { return std::unique_ptr<Dialogs>(new ScriptedDialogs()); });
    return s;
}

}  // namespace

Dialogs& Dialogs::Current() { return slot().Get(); }

std::unique_ptr<Dialogs> Dialogs::Install(std::unique_ptr<Dialogs> dialogs) {
    return slot().Install(std::move(dialogs));
}

void ShowAlert(const Alert& alert, Dialogs::Answer answered) {
    Debug::Logf("Alert \"{}\": \"{}\" [{}] [{}]", alert.title, alert.message, alert.positive, alert.negative);
    Dialogs::Current().ShowAlert(alert, std::move(answered));
}

void ScriptedDialogs::ShowAlert(const Alert& alert, Answer answered) {
    shown.push_back(alert);
    bool answer = defaultAnswer;
    if (!answers.empty()) {
        // The answer leaves the queue before the callback runs, so an alert opened from inside the
        // callback takes the next one.
        answer = answers.front();
        answers.pop_front();
    }
    Debug::Logf("Alert answered: {}", answer ? alert.positive : alert.negative);
    // The callback may be empty; calling an empty std::function would throw.
    if (answered) answered(answer);
}

}  // namespace engine::services
