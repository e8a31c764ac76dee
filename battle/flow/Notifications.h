#pragma once
// Notifications: how game code shows the battle pop-up. ShowNotification logs
// "SHOW NOTIFICATION <title> |<text>" and shows `text` in the scene's NotificationUI (the title appears in
// the log line only). With no NotificationUI in the scene it logs an error and nothing pauses.
#include <string>

namespace kestrune {

class Notifications {
public:
    Notifications() = delete;

    static void ShowNotification(const std::string& title, const std::string& text);
};

}  // namespace kestrune
