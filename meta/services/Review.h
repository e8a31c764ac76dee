#pragma once
// Review: registers the store review prompt 0.01 s after set-up (AskForReview): 2 launches and 1 hour
// before the first prompt, 1 hour between prompts, the localised "REVIEW_HELLO" and "REVIEW_TEXT_GOOGLE"
// as title and message, no alternative store. The review service decides whether and when it shows.
#include "engine/core/Component.h"

namespace kestrune {

class Review : public engine::Component {
public:
    void Start() override;
    void AskForReview();
    static void Reflect(engine::ClassBuilder<Review>& c);
};

}  // namespace kestrune
