/*
 * Logs each notification and passes its text to the scene's pop-up window; the title appears in
 * the log only, as the window takes no title.
 */
#include "battle/flow/Notifications.h"

#include "battle/flow/NotificationUI.h"
#include "engine/core/Debug.h"

namespace kestrune {

void Notifications::ShowNotification(const std::string& title, const std::string& text) {
    engine::Debug::Log("SHOW NOTIFICATION " + title + " |" + text);
    if (NotificationUI* ui = NotificationUI::Instance.get())
        ui->ShowNotification(text);
    else
        engine::Debug::LogError("Notifications: no NotificationUI in the scene, the message is not shown");
}

}  // namespace kestrune
