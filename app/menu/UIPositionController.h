#pragma once
#include <vector>

#include "engine/task/Behaviour.h"
#include "engine/ui/RectTransform.h"

// Keeps rectangles hanging from their parent's top edge just inside it ("up"), or sitting on
// their parent's bottom edge just inside it ("down"), by half their own height, whatever the
// screen's height: for rectangles anchored and pivoted at the parent's top edge.
class UIPositionController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> Ups;
    std::vector<engine::Ref<engine::RectTransform>> Downs;

    void Recount();

protected:
    void Start() override { Recount(); }
    void Update() override { Recount(); }

private:
    void _recount(engine::RectTransform& _rt, bool _up);
};
