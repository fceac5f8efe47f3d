#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Rect.h"
#include "engine/gfx/Sprite.h"

namespace engine {

class Texture;
class RenderTexture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

enum class DrawOp { Clear, Fill, Texture, Sliced, Text };

// One draw of a frame as the renderer recorded it: what to draw, where, and under which clip,
// so that a frame can be compared with the one before and only what changed drawn again. The
// pictures it points to are valid until the frame that recorded it ends.
struct DrawCommand {
    DrawOp Op = DrawOp::Fill;
    // Everything that decides the command's pixels, its place and clip included.
    std::uint64_t Hash = 0;
    // The pixels it may touch on its target, clip applied.
    RectF Bounds;
    // The target it draws into; null for the screen.
    RenderTexture* Target = nullptr;
    bool HasClip = false;
    RectF Clip;

    Color Tint;
    RectF Source, Destination;
    engine::Texture* Picture = nullptr;
    float Rotation = 0;
    Vec2 Pivot;
    bool FlipX = false, FlipY = false;
    Sprite Shape;
    float BorderScale = 1;
    std::string String;
    int PixelSize = 0;
    bool Bold = false, Wrap = false;
    float LineSpacing = 1;
    HAlign H = HAlign::Left;
    VAlign V = VAlign::Top;
};

using DrawList = std::vector<DrawCommand>;

// What is kept of a drawn command for the next frame's comparison.
struct DrawnCommand {
    std::uint64_t Hash = 0;
    RectF Bounds;
    std::uint64_t Target = 0;  // the render texture's id, 0 for the screen
};

}  // namespace engine
