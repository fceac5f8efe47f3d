#pragma once
#include "app/feedback/ReviewController.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Controls.h"

// The feedback form's screen: the write part (the review, its photo, Send), the promo part, the
// waiting part, and the panels that open over them (about, error, e-mail, photo source).
struct ReviewScreenParts {
    engine::GameObject& Object;  // "ReviewCanvas"
    engine::Button& Home;
    engine::Button& Back;
    ReviewController& Controller;
    engine::GameObject& AboutCanvas;
};
ReviewScreenParts BuildReviewScreen(engine::GameObject& menu);
