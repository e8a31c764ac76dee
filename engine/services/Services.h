#pragma once
// The platform services the game asks for beyond the engine's own: texts in the player's language,
// opening a page in the system's browser, native alerts, the store review prompt, the analytics
// tracking flag and interstitial advert networks. Each one is a small interface (its own header) with
// one implementation installed at a time:
//
//   service        interface      window (engine/app)    headless and by default      tests
//   texts          Localization   TableLocalization      TableLocalization            TableLocalization
//   browser        Browser        SDL's URL opener       LogBrowser (logs the page)   RecordingBrowser
//   alerts         Dialogs        SDL message box        ScriptedDialogs              ScriptedDialogs
//   review prompt  ReviewPrompt   StoreReviewPrompt      StoreReviewPrompt            ScriptedReviewPrompt
//   analytics      Analytics      (the flag is kept and logged; nothing is collected anywhere)
//   adverts        AdNetwork      as configured: HouseAdNetwork, ScriptedAdNetwork or none
//
// The window driver installs its SDL implementations for the length of a windowed session and puts
// back what was there before. Install(nullptr) brings back the default. Configuration (advert
// backends and ids, the store page, the privacy links) lives in content/data/services.json
// (ServicesConfig.h).
//
// ServiceSlot keeps one installed implementation and makes the default on first use.
#include <functional>
#include <memory>
#include <utility>

namespace engine::services {

template <class T>
class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::unique_ptr<T>()> makeDefault) : _makeDefault(std::move(makeDefault)) {}

    T& Get() {
        if (!_current) _current = _makeDefault();
        return *_current;
    }
    // Replaces the current implementation (null: the default is made again at the next Get) and returns
    // the one it replaced.
    std::unique_ptr<T> Install(std::unique_ptr<T> service) {
        std::unique_ptr<T> previous = std::move(_current);
        _current = std::move(service);
        return previous;
    }
    bool installed() const { return _current != nullptr; }

private:
    std::function<std::unique_ptr<T>()> _makeDefault;
    std::unique_ptr<T> _current;
};

// Every service back to its default and every advert network dropped (tests, and between sessions).
void ResetServices();

}  // namespace engine::services
