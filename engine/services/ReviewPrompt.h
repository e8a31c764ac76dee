#pragma once
// ReviewPrompt: the store review prompt. The game registers what it wants (launches and hours before
// the first prompt, hours between prompts, title, message, whether the app came from an alternative
// store); the service decides whether and when a prompt shows.
//
// StoreReviewPrompt (the default, in a window and headless) keeps in the prefs:
//   "REVIEW_LAUNCHES"     launches of the game, counted at the first registration of each process
//   "REVIEW_FIRST_LAUNCH" when the first counted launch was (seconds since the epoch, as text)
//   "REVIEW_LAST_PROMPT"  when the prompt was last answered "Later" (as text)
//   "REVIEW_RATED"        1 once the player chose to rate: never asked again
// At each registration it shows the prompt as a native alert (Dialogs.h; buttons "Rate" and "Later")
// when all of these hold: not rated, launches ≥ the wanted launches, the hours before the first prompt
// have passed since the first launch, and the hours between prompts since the last "Later". "Rate"
// opens the store page (ServicesConfig "review/storePage") in the browser. Times that cannot be read
// (a damaged prefs value) count as "now": the prompt waits rather than nagging.
// ScriptedReviewPrompt (tests) records the registrations and shows nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

struct ReviewRequest {
    int launchesUntilPrompt = 0;
    float hoursUntilFirstPrompt = 0.0f;
    float hoursBetweenPrompts = 0.0f;
    std::string title;
    std::string message;
    bool alternativeStore = false;
};

class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    virtual void Register(const ReviewRequest& request) = 0;

    static ReviewPrompt& Current();
    // Returns the implementation it replaced.
    static std::unique_ptr<ReviewPrompt> Install(std::unique_ptr<ReviewPrompt> prompt);
};

class StoreReviewPrompt final : public ReviewPrompt {
public:
    static constexpr const char* kLaunchesKey = "REVIEW_LAUNCHES";
    static constexpr const char* kFirstLaunchKey = "REVIEW_FIRST_LAUNCH";
    static constexpr const char* kLastPromptKey = "REVIEW_LAST_PROMPT";
    static constexpr const char* kRatedKey = "REVIEW_RATED";
    using Clock = std::function<std::int64_t()>;  // seconds since the epoch

    explicit StoreReviewPrompt(Clock clock = {});
    void Register(const ReviewRequest& request) override;
    // Whether a prompt is due now for `request` (reads the prefs; changes nothing).
    bool Due(const ReviewRequest& request) const;

private:
    std::int64_t ReadTime(const char* key, std::int64_t fallback) const;
    Clock _clock;
    bool _launchCounted = false;
};

class ScriptedReviewPrompt final : public ReviewPrompt {
public:
    std::vector<ReviewRequest> requests;
    void Register(const ReviewRequest& request) override { requests.push_back(request); }
};

}  // namespace engine::services
