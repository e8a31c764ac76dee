#pragma once
// NetworkManagerHUD: the layer's stock connection panel, drawn with the immediate-mode GUI (so it also
// answers scripted clicks by its button texts, headless too) while showGUI is set. It works the scene's
// NetworkManager:
//   nothing running   "Host a battle"; the host's address as name:port in a text field and "Join"
//   connecting        the address and "Cancel"
//   hosting           the port, how many players joined, and "Stop hosting"
//   joined            the host's address and "Leave"
// and shows why the last attempt or session ended. After a session has ended in this scene, "Host a
// battle" and "Join" reload the scene first, so a new battle starts clean.
// Sizes are pixels of a 720-pixel-high screen, scaled with the screen's height; the panel is centred
// horizontally with its top `top` pixels down.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class NetworkManagerHUD : public Component {
public:
    static constexpr const char* kHostText = "Host a battle";
    static constexpr const char* kJoinText = "Join";
    static constexpr const char* kCancelText = "Cancel";
    static constexpr const char* kStopHostText = "Stop hosting";
    static constexpr const char* kLeaveText = "Leave";

    bool showGUI = true;
    float top = 330.0f;
    float width = 440.0f;

    // The address field's text.
    const std::string& address() const { return _address; }
    void SetAddress(std::string text) { _address = std::move(text); }

    void Start() override;
    void OnGUI() override;

    static void Reflect(ClassBuilder<NetworkManagerHUD>& c);

    // Splits "name:port" (the port from 1 to 65535); false when it is not that.
    static bool ParseAddress(const std::string& text, std::string& host, int& port);

private:
    std::string _address;
    std::string _fieldError;
};

}  // namespace engine
