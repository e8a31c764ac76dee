/*
 * Hands the store review service its timing and texts shortly after the component starts. Start
 * only schedules AskForReview by the name given in Reflect, so the two strings must stay equal.
 */
#include "meta/services/Review.h"

#include "engine/services/Localization.h"
#include "engine/services/ReviewPrompt.h"

namespace kestrune {

void Review::Start() { Invoke("AskForReview", 0.01f); }

void Review::AskForReview() {
    // Texts are looked up at this call, in the language current then.
    auto& texts = engine::services::Localization::Current();
    engine::services::ReviewRequest request;
    request.launchesUntilPrompt = 2;
    request.hoursUntilFirstPrompt = 1.0f;
    request.hoursBetweenPrompts = 1.0f;
    request.title = texts.Text("REVIEW_HELLO");
    request.message = texts.Text("REVIEW_TEXT_GOOGLE");
    request.alternativeStore = false;
    engine::services::ReviewPrompt::Current().Register(request);
}

void Review::Reflect(engine::ClassBuilder<Review>& c) { c.Method("AskForReview", &Review::AskForReview); }

}  // namespace kestrune
