#pragma once
#include <algorithm>
#include <cmath>

#include "engine/object/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y of one corner, then width and height. Screen rectangles are
// in pixels with y going down from the top-left corner.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr RectF() = default;
    constexpr RectF(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool Contains(const RectF& o, float slack = 0) const {
        return o.x >= x - slack && o.y >= y - slack && o.Right() <= Right() + slack && o.Bottom() <= Bottom() + slack;
    }
    bool Overlaps(const RectF& o) const { return !Intersect(o).Empty(); }
    RectF Intersect(const RectF& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace engine
