/*
 * Decides when to ask the player for a review and acts on the answer. Register counts the launch,
 * lets Due check the stored counters and times, and then shows an alert whose callback either
 * opens the store page or notes the time for the next wait. The state between runs lives in
 * PlayerPrefs, with times kept as decimal strings of seconds.
 */
#include "engine/services/ReviewPrompt.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Browser.h"
#include "engine/services/Dialogs.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesConfig.h"

namespace engine::services {
namespace {

ServiceSlot<ReviewPrompt>& slot() {
    static ServiceSlot<ReviewPrompt> s([] { return std::unique_ptr<ReviewPrompt>(new StoreReviewPrompt()); });
    return s;
}

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ReviewPrompt& ReviewPrompt::Current() { return slot().Get(); }

std::unique_ptr<ReviewPrompt> ReviewPrompt::Install(std::unique_ptr<ReviewPrompt> prompt) {
    return slot().Install(std::move(prompt));
}

// An empty clock is replaced by the system's, so _clock can be called without a check.
StoreReviewPrompt::StoreReviewPrompt(Clock clock) : _clock(clock ? std::move(clock) : Clock(SystemSeconds)) {}

std::int64_t StoreReviewPrompt::ReadTime(const char* key, std::int64_t fallback) const {
    const std::string text = PlayerPrefs::GetString(key, "");
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole string must be a number: "120x" parses as 120 but stops early and gives the
    // fallback.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return fallback;
    return value;
}

bool StoreReviewPrompt::Due(const ReviewRequest& r) const {
    if (PlayerPrefs::GetInt(kRatedKey, 0) != 0) return false;
    if (PlayerPrefs::GetInt(kLaunchesKey, 0) < r.launchesUntilPrompt) return false;
    const std::int64_t now = _clock();
    // Fractions of an hour count: 1.5 becomes 5400 seconds.
    const auto hours = [](float h) { return static_cast<std::int64_t>(h * 3600.0f); };
    // A missing or unreadable first launch reads as now, so no time has passed and any positive
    // wait still holds.
    if (now - ReadTime(kFirstLaunchKey, now) < hours(r.hoursUntilFirstPrompt)) return false;
    // Without a stored prompt time this wait does not apply, so the first prompt depends only on
    // the checks above.
    if (PlayerPrefs::HasKey(kLastPromptKey) && now - ReadTime(kLastPromptKey, now) < hours(r.hoursBetweenPrompts))
        return false;
    return true;
}

void StoreReviewPrompt::Register(const ReviewRequest& r) {
    Debug::Logf("Review: registered \"{}\" (after {} launches and {} h, then every {} h{})", r.title,
                r.launchesUntilPrompt, r.hoursUntilFirstPrompt, r.hoursBetweenPrompts,
                r.alternativeStore ? ", alternative store" : "");
    // One object counts one launch however often Register is called. Counting comes before Due, so
    // the present launch is included: with launchesUntilPrompt at 3, the third launch can already
    // prompt.
    if (!_launchCounted) {
        _launchCounted = true;
        // Counted from 0 and stopped at the top, whatever the file held.
        const int launches = std::max(PlayerPrefs::GetInt(kLaunchesKey, 0), 0);
        if (launches < std::numeric_limits<int>::max()) PlayerPrefs::SetInt(kLaunchesKey, launches + 1);
        if (!PlayerPrefs::HasKey(kFirstLaunchKey)) PlayerPrefs::SetString(kFirstLaunchKey, std::to_string(_clock()));
    }
    if (!Due(r)) return;
    // The callback gets its own copy of the clock and does not capture `this`, so an answer that
    // comes later does not need this object to be alive.
    Clock clock = _clock;
    ShowAlert({r.title, r.message, "Rate", "Later"}, [clock](bool rate) {
        if (rate) {
            // This ends the prompts for good, as Due returns false once the key is set.
            PlayerPrefs::SetInt(kRatedKey, 1);
            const std::string page = ServicesConfig::String("review/storePage");
            if (page.empty())
                Debug::LogError("Review: no store page in the configuration (review/storePage)");
            else
                OpenURL(page);
        } else {
            // The wait between prompts runs from the moment of the answer, not from when the alert
            // appeared.
            PlayerPrefs::SetString(kLastPromptKey, std::to_string(clock()));
        }
    });
}

}  // namespace engine::services
