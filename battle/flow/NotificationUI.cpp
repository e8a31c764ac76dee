/*
 * Shows one message at a time in a window that stops the game clock until OnButtonOk is pressed. A
 * second message replaces the text of the first, as nothing is queued.
 */
#include "battle/flow/NotificationUI.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace kestrune {

void NotificationUI::Awake() {
    Instance = this;
    if (_window) _window->SetActive(false);
}

void NotificationUI::ShowNotification(const std::string& text) {
    if (!_window) {
        engine::Debug::LogErrorf("NotificationUI on '{}': no window to show \"{}\" in", gameObject()->name, text);
        return;
    }
    // A missing label is only logged: the window still opens, so its button can resume the game.
    if (_text)
        _text->text = text;
    else
        engine::Debug::LogErrorf("NotificationUI on '{}': no text label for the message", gameObject()->name);
    engine::Time::timeScale = 0.0f;
    _window->SetActive(true);
}

void NotificationUI::OnButtonOk() {
    engine::Time::timeScale = 1.0f;
    if (_window) _window->SetActive(false);
    LastNotificationTime = engine::Time::timeSinceLevelLoad;
}

// activeSelf is the window's own switch, so this can be true while an inactive parent keeps it off
// screen.
bool NotificationUI::IsUIActive() const { return _window && _window->activeSelf(); }

void NotificationUI::Reflect(engine::ClassBuilder<NotificationUI>& c) {
    c.Field("_window", &NotificationUI::_window)
        .Field("_text", &NotificationUI::_text)
        .Method("ShowNotification", &NotificationUI::ShowNotification)
        .Method("OnButtonOk", &NotificationUI::OnButtonOk);
}

}  // namespace kestrune
