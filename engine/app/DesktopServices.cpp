// The window's platform services: SDL's URL opener and message box, installed for a windowed session.
#include <SDL.h>

#include "engine/app/Drivers.h"
#include "engine/core/Debug.h"

#if KESTRUNE_HAVE_SERVICES_MODULE
#include "engine/services/Browser.h"
#include "engine/services/Dialogs.h"
#endif

namespace engine::app::detail {

#if KESTRUNE_HAVE_SERVICES_MODULE
namespace {

class SdlBrowser final : public services::Browser {
public:
    void Open(const std::string& url) override {
        // A failure is only logged; the caller gets no result.
        if (SDL_OpenURL(url.c_str()) != 0)
            Debug::LogErrorf("OpenURL: the system could not open it: {}", SDL_GetError());
    }
};

// Borrows the window as the message box's parent and does not own it, so the window must outlive
// this object.
class SdlDialogs final : public services::Dialogs {
public:
    explicit SdlDialogs(SDL_Window* window) : _window(window) {}
    void ShowAlert(const services::Alert& alert, Answer answered) override {
        // The button ids carry the answer: 0 is negative and bound to Escape, 1 is positive and
        // bound to Return.
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, alert.negative.c_str()},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, alert.positive.c_str()}};
        const SDL_MessageBoxData data{
            SDL_MESSAGEBOX_INFORMATION, _window, alert.title.c_str(), alert.message.c_str(), 2, buttons, nullptr};
        // Stays -1 if the box could not be shown. Only 1 counts as positive, so that case answers
        // negative.
        int pressed = -1;
        if (SDL_ShowMessageBox(&data, &pressed) != 0)
            Debug::LogErrorf("Alert: the system could not show it ({}); answered \"{}\"", SDL_GetError(),
                             alert.negative);
        Debug::Logf("Alert answered: {}", pressed == 1 ? alert.positive : alert.negative);
        // Runs before ShowAlert returns, after a failure too, so a caller waiting for an answer
        // still gets one.
        if (answered) answered(pressed == 1);
    }

private:
    SDL_Window* _window;
};

}  // namespace

struct DesktopServices::Previous {
    std::unique_ptr<services::Browser> browser;
    std::unique_ptr<services::Dialogs> dialogs;
};

// Install hands back the service it replaces, which is kept here until the destructor reinstalls
// it.
DesktopServices::DesktopServices(void* sdlWindow) : _previous(std::make_unique<Previous>()) {
    _previous->browser = services::Browser::Install(std::make_unique<SdlBrowser>());
    _previous->dialogs = services::Dialogs::Install(std::make_unique<SdlDialogs>(static_cast<SDL_Window*>(sdlWindow)));
}

DesktopServices::~DesktopServices() {
    services::Browser::Install(std::move(_previous->browser));
    services::Dialogs::Install(std::move(_previous->dialogs));
}
#else
// Without the services module _previous stays null, but unique_ptr's destructor still needs
// Previous to be a complete type.
struct DesktopServices::Previous {};
DesktopServices::DesktopServices(void*) {}
DesktopServices::~DesktopServices() = default;
#endif

}  // namespace engine::app::detail
