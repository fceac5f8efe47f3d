#pragma once
#include <memory>

#include "engine/gfx/Rect.h"
#include "engine/gfx/Texture.h"

namespace engine {

// Widths of a sprite's edges that keep their size when the sprite is stretched (9-slice), in
// texture pixels.
struct SpriteBorder {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    bool Any() const { return Left > 0 || Bottom > 0 || Right > 0 || Top > 0; }
};

// A region of a texture drawn as a unit: a UI image's picture or a world object's look.
class Sprite {
public:
    std::shared_ptr<engine::Texture> Texture;
    RectF Rect;              // in texture pixels, from the top-left
    Vec2 Pivot{0.5f, 0.5f};  // world sprites turn and stand on this point; (0, 0) is bottom-left
    float PixelsPerUnit = 100;
    SpriteBorder Border;

    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<engine::Texture> texture, float pixelsPerUnit = 100);
    // A white rounded rectangle with corners of `radius` pixels, sliced so that it stretches to
    // any size; tint it through the image's colour. Shared per radius.
    static std::shared_ptr<Sprite> RoundedRect(int radius);
    // A white disc, smooth at the edge.
    static std::shared_ptr<Sprite> Circle(int radius);
};

}  // namespace engine
