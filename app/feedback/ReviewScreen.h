#pragma once
#include "app/feedback/ReviewController.h"
#include "app/menu/MenuChrome.h"

// The feedback form's screen. Until the form is built it says that the form is on its way.
struct ReviewScreenParts {
    engine::GameObject& Object;  // "ReviewCanvas"
    engine::Button& Home;
    engine::Button& Back;
    ReviewController& Controller;
};
ReviewScreenParts BuildReviewScreen(engine::GameObject& menu);
