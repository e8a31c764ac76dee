/*
 * Switches one window object on and off and writes its text. There is no queue: a second
 * notification replaces the text of the first, and one press of the button closes the window.
 */
#include "meta/campaign/NotificationWindow.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace kestrune {

void NotificationWindow::Awake() {
    Instance = this;
    if (_window) _window->SetActive(false);
}

void NotificationWindow::ShowNotification(const std::string& text) {
    // Logged ahead of the null checks, so the message is recorded even when no window is assigned.
    engine::Debug::Log("NotificationWindow: " + text);
    if (_window) _window->SetActive(true);
    if (_notificationText) _notificationText->text = text;
}

void NotificationWindow::OnButtonOk() {
    if (_window) _window->SetActive(false);
}

void NotificationWindow::Reflect(engine::ClassBuilder<NotificationWindow>& c) {
    c.Field("_window", &NotificationWindow::_window)
        .Field("_notificationText", &NotificationWindow::_notificationText)
        .Method("ShowNotification", &NotificationWindow::ShowNotification)
        .Method("OnButtonOk", &NotificationWindow::OnButtonOk);
}

}  // namespace kestrune
