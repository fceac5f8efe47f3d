#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

// The feedback form's controller. Until the form is built, Reload shows its screen, which says
// the form is coming soon.
class ReviewController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Canvas;

    // Shows the form (or the promo code, once there is one).
    void Reload();
};
