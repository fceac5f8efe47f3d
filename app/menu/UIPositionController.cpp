#include "app/menu/UIPositionController.h"

#include "engine/ui/Layout.h"

void UIPositionController::Recount() {
    for (auto& rt : Ups)
        if (rt) _recount(*rt, true);
    for (auto& rt : Downs)
        if (rt) _recount(*rt, false);
}

void UIPositionController::_recount(engine::RectTransform& _rt, bool _up) {
    // The height is the last layout's: a rectangle not laid out yet is laid out first.
    if (!_rt.LaidOut()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_rt);
    const float h = _rt.Height();
    const engine::Vec2 position{_rt.AnchoredPosition.x, _up ? -h / 2 : h / 2};
    // Laying the canvas out again costs a whole layout: only when something moved.
    if (_rt.AnchoredPosition.x == position.x && _rt.AnchoredPosition.y == position.y) return;
    _rt.AnchoredPosition = position;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_rt);
}
