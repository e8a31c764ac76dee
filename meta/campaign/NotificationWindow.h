#pragma once
// NotificationWindow: the map's pop-up that announces a newly unlocked zone. It publishes `Instance` and
// hides `_window` when it wakes (before any set-up of the scene can show it); ShowNotification shows the
// window with the text; OnButtonOk (the window's button) hides it. It does not pause the game.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kestrune {

class NotificationWindow : public engine::Component {
public:
    inline static engine::Ref<NotificationWindow> Instance;

    engine::Ref<engine::GameObject> _window;
    engine::Ref<engine::Text> _notificationText;

    void Awake() override;
    void ShowNotification(const std::string& text);
    void OnButtonOk();
    static void Reflect(engine::ClassBuilder<NotificationWindow>& c);
};

}  // namespace kestrune
