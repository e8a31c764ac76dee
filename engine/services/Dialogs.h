#pragma once
// Dialogs: the native alert with a title, a message and two buttons. ShowAlert logs the line
// `Alert "<title>": "<message>" [<positive>] [<negative>]` and calls `answered` with true for the
// positive button, false for the negative one (or a closed dialog).
//   ScriptedDialogs  the default (headless) and tests: answers from its queue, then `defaultAnswer`
//                    (the negative button unless set), at once; logs `Alert answered: <button>`.
//   the window driver installs a modal SDL message box, which answers when the player presses a button.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

struct Alert {
    std::string title;
    std::string message;
    std::string positive;
    std::string negative;
};

class Dialogs {
public:
    using Answer = std::function<void(bool positive)>;
    virtual ~Dialogs() = default;
    virtual void ShowAlert(const Alert& alert, Answer answered) = 0;

    static Dialogs& Current();
    // Returns the implementation it replaced.
    static std::unique_ptr<Dialogs> Install(std::unique_ptr<Dialogs> dialogs);
};

// Logs the alert and asks the installed dialogs.
void ShowAlert(const Alert& alert, Dialogs::Answer answered);

class ScriptedDialogs final : public Dialogs {
public:
    std::deque<bool> answers;
    bool defaultAnswer = false;
    std::vector<Alert> shown;

    void ShowAlert(const Alert& alert, Answer answered) override;
};

}  // namespace engine::services
