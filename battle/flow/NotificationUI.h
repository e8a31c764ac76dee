#pragma once
// NotificationUI: the battle's pop-up window. ShowNotification puts the text on `_text`, pauses the game
// (time scale 0) and shows `_window`; OnButtonOk (the window's button) resumes at time scale 1, whatever
// paused it, hides the window and records LastNotificationTime (seconds since the scene was loaded).
// `Instance` is the last one woken and reads absent once it is gone. Put the component on an object that
// stays active (not on `_window` itself), since the window starts hidden. Without a window nothing is
// shown and the game is not paused, so it can never hang on an invisible pop-up (logged).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kestrune {

class NotificationUI : public engine::Component {
public:
    inline static engine::Ref<NotificationUI> Instance;
    inline static float LastNotificationTime = 0.0f;

    void Awake() override;

    void ShowNotification(const std::string& text);
    void OnButtonOk();
    bool IsUIActive() const;

    static void Reflect(engine::ClassBuilder<NotificationUI>& c);

private:
    engine::Ref<engine::GameObject> _window;
    engine::Ref<engine::Text> _text;
};

}  // namespace kestrune
