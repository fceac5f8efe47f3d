#pragma once
#include "app/menu/MenuContext.h"

// The feedback form's screen, "ReviewCanvas": the write part (the review, its photo, Send), the
// promo part, the waiting part, and the panels that open over them (about, error, e-mail, photo
// source); its controller on "Menu/ReviewForm", which stays active while its requests run, and
// its state ReviewState.
void InstallReviewScreen(MenuContext& menu);
