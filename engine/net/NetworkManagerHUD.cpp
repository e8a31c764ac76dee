/*
 * Draws a small connection panel on each GUI call and turns its clicks into start and stop calls
 * on the scene's NetworkManager. Start fills the address field from the manager, OnGUI keeps it in
 * _address between calls, and ParseAddress splits it when Join is pressed. What is drawn depends
 * on the server and client state, read once per call, so a click changes the layout from the next
 * call on. _fieldError holds the panel's own complaint about the address and takes precedence over
 * the manager's last error.
 */
#include "engine/net/NetworkManagerHUD.h"

#include <charconv>

#include "engine/core/Application.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkServer.h"
#include "engine/ui/GUI.h"

namespace engine {

namespace {

// Layout sizes are multiplied by the screen height over this value: a height of 1080 gives 1.5, so
// a 44-pixel row becomes 66.
constexpr float kReferenceHeight = 720.0f;
const Color kPanel{0.07f, 0.09f, 0.13f, 0.96f};
const Color kButton{0.2f, 0.42f, 0.7f, 1.0f};
const Color kButtonHover{0.27f, 0.52f, 0.84f, 1.0f};
const Color kButtonDown{0.14f, 0.3f, 0.52f, 1.0f};
const Color kStopButton{0.62f, 0.22f, 0.2f, 1.0f};
const Color kErrorText{1.0f, 0.62f, 0.55f, 1.0f};
const Color kDimText{0.75f, 0.8f, 0.88f, 1.0f};

GUIStyle Style(TextAnchor anchor, float size, FontStyle font = FontStyle::Normal) {
    GUIStyle s;
    s.alignment = anchor;
    // Adding 0.5 before the cast rounds to the nearest pixel: 22.5 becomes 23.
    s.fontSize = static_cast<int>(size + 0.5f);
    s.fontStyle = font;
    s.wordWrap = true;
    return s;
}

GUIStyle ButtonStyle(float size, const Color& face) {
    GUIStyle s = Style(TextAnchor::MiddleCenter, size, FontStyle::Bold);
    s.normal.background = face;
    // The stop colour brings its own red hover and pressed shades; a face of another colour gets
    // the blue ones.
    s.hover.background = face == kStopButton ? Color(0.74f, 0.3f, 0.27f, 1.0f) : kButtonHover;
    s.active.background = face == kStopButton ? Color(0.48f, 0.16f, 0.15f, 1.0f) : kButtonDown;
    s.normal.textColor = s.hover.textColor = s.active.textColor = Color::white;
    return s;
}

}  // namespace

void NetworkManagerHUD::Reflect(ClassBuilder<NetworkManagerHUD>& c) {
    c.Field("showGUI", &NetworkManagerHUD::showGUI)
        .Field("top", &NetworkManagerHUD::top)
        .Field("width", &NetworkManagerHUD::width);
}

bool NetworkManagerHUD::ParseAddress(const std::string& text, std::string& host, int& port) {
    // Splitting at the last colon leaves earlier ones in the name. Text without a colon, with
    // nothing before it (":7777") or nothing after it ("host:") is refused.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    const std::string name = text.substr(0, colon);
    if (name.find_first_of(" \t") != std::string::npos) return false;
    int value = 0;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // ptr must reach the end, so "host:77x" is refused, and ec catches numbers too large for an
    // int. from_chars accepts a minus sign, so the lower bound also turns away "-5".
    if (ec != std::errc() || ptr != last || value < 1 || value > 65535) return false;
    // The outputs are written on success alone; a refused text leaves the caller's values as they
    // were.
    host = name;
    port = value;
    return true;
}

void NetworkManagerHUD::Start() {
    // An address set before Start is kept.
    if (_address.empty())
        if (NetworkManager* m = NetworkManager::singleton())
            _address = m->networkAddress + ":" + std::to_string(m->networkPort);
}

void NetworkManagerHUD::OnGUI() {
    if (!showGUI) return;
    NetworkManager* manager = NetworkManager::singleton();
    if (!manager) return;

    // At 1920 by 1080, k is 1.5 and the default width 440 becomes 660, which puts the left edge at
    // 630.
    const float k = static_cast<float>(Screen::height) / kReferenceHeight;
    const float w = width * k;
    const float x = (static_cast<float>(Screen::width) - w) * 0.5f;
    const float pad = 18.0f * k;
    const float rowH = 44.0f * k;
    const float innerW = w - 2.0f * pad;
    float y = top * k + pad;

    const GUIStyle title = Style(TextAnchor::MiddleCenter, 20.0f * k, FontStyle::Bold);
    GUIStyle body = Style(TextAnchor::MiddleCenter, 16.0f * k);
    body.normal.textColor = kDimText;
    GUIStyle error = body;
    error.normal.textColor = kErrorText;
    const GUIStyle button = ButtonStyle(18.0f * k, kButton);
    const GUIStyle stop = ButtonStyle(18.0f * k, kStopButton);
    // A copy, so the changes below do not alter the shared skin.
    GUIStyle field = GUI::skin.textField;
    field.fontSize = static_cast<int>(18.0f * k + 0.5f);
    field.normal.background = Color(0.02f, 0.03f, 0.05f, 1.0f);

    const bool hosting = NetworkServer::active();
    const NetworkClient::State state = NetworkClient::state();
    const bool idle = !hosting && state == NetworkClient::State::Off;
    // Copied before the buttons run: a click may clear _fieldError, but the error row drawn below
    // must still match the height computed from it here.
    const std::string lastError = !_fieldError.empty() ? _fieldError : manager->lastError();
    const float gap = 8.0f * k;
    // Rows: title, button, (idle: caption, address and join, the last error).
    const float rows = idle ? 3.6f + (lastError.empty() ? 0.0f : 1.0f) : 3.0f;
    // One gap fewer than there are rows. Idle without an error at scale 1 gives 3.6 * 44 + 3 * 8 +
    // 2 * 18 = 218.4 pixels.
    const int gaps = idle ? (lastError.empty() ? 3 : 4) : 2;
    GUIStyle panel;
    panel.normal.background = kPanel;
    GUI::Box({x, top * k, w, rows * rowH + gaps * gap + 2.0f * pad}, "", panel);

    // Hands out the next full-width cell and moves y past it and a gap, so the order of the calls
    // is the order on screen.
    auto row = [&](float height) {
        const Rect r{x + pad, y, innerW, height};
        y += height + gap;
        return r;
    };

    if (idle) {
        GUI::Label(row(rowH), "PLAY OVER THE NETWORK", title);
        if (GUI::Button(row(rowH), kHostText, button)) {
            _fieldError.clear();
            if (manager->sessionEnded())
                manager->RestartWith(NetworkManager::StartMode::Host);
            else
                manager->StartHost();
        }
        GUI::Label(row(rowH * 0.6f), "or join the host at (name:port):", body);
        // The field and the Join button share one row (68% and 30% of the width, 2% between them),
        // so y is advanced by hand.
        const Rect fieldRect{x + pad, y, innerW * 0.68f, rowH};
        const Rect joinRect{x + pad + innerW * 0.7f, y, innerW * 0.3f, rowH};
        y += rowH + gap;
        _address = GUI::TextField(fieldRect, _address, 80, field);
        if (GUI::Button(joinRect, kJoinText, button)) {
            std::string host;
            int port = 0;
            if (!ParseAddress(_address, host, port)) {
                _fieldError = "Write the host's address as name:port,\nfor example 192.168.1.20:7777";
            } else {
                _fieldError.clear();
                // The start calls take no address, so the manager's fields are set before them.
                manager->networkAddress = host;
                manager->networkPort = port;
                if (manager->sessionEnded())
                    manager->RestartWith(NetworkManager::StartMode::Client);
                else
                    manager->StartClient();
            }
        }
        if (!lastError.empty()) GUI::Label(row(rowH), lastError, error);
        return;
    }
    GUI::Label(row(rowH), hosting ? "HOSTING" : "JOINING", title);
    GUI::Label(row(rowH), manager->StatusText(), body);
    // Hosting is tested first because a host may run a local client too, and its button must stop
    // the whole host.
    if (hosting) {
        if (GUI::Button(row(rowH), kStopHostText, stop)) manager->StopHost();
    } else if (state == NetworkClient::State::Connecting) {
        if (GUI::Button(row(rowH), kCancelText, stop)) manager->StopClient();
    } else if (GUI::Button(row(rowH), kLeaveText, stop)) {
        manager->StopClient();
    }
}

}  // namespace engine
