/*
 * Builds sprites around textures and generates white rounded shapes whose alpha holds the edge
 * coverage. The two shape factories rasterise a texture pixel by pixel, wrap it through Create and
 * keep the result in a static map per radius. Callers asking for the same radius share one mutable
 * sprite, so changing it affects them all.
 */
#include "engine/gfx/Sprite.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<engine::Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->Rect = {0, 0, float(texture->Width()), float(texture->Height())};
    // Moved only after the size is read, since the move empties `texture`.
    sprite->Texture = std::move(texture);
    sprite->PixelsPerUnit = pixelsPerUnit;
    return sprite;
}

namespace {

// Coverage of the pixel (x, y) by a rounded rectangle of size w × h with corner radius r,
// estimated on a 4 × 4 grid of samples so the edge is smooth.
float Coverage(int x, int y, float w, float h, float r) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
            // The nearest point of the rectangle inset by r; needs r at most half of w and h. For
            // a circle it shrinks to the centre.
            const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
            const float dx = px - cx, dy = py - cy;
            if (dx * dx + dy * dy <= r * r) ++inside;
        }
    // For r = 1, w = h = 2, pixel (0, 0) has 13 samples inside, giving 0.8125.
    return inside / 16.0f;
}

std::shared_ptr<Texture> RoundedTexture(int w, int h, float r) {
    auto texture = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, {1, 1, 1, Coverage(x, y, float(w), float(h), r)});
    return texture;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::RoundedRect(int radius) {
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<Sprite>> made;
    // Clamped before the lookup, so 0 and 1 share an entry.
    radius = std::clamp(radius, 1, 256);
    std::lock_guard lock(mutex);
    auto& sprite = made[radius];
    if (!sprite) {
        // Radius 8 gives 18: two 8-pixel borders and a 2-pixel middle to stretch.
        const int side = radius * 2 + 2;
        sprite = Create(RoundedTexture(side, side, float(radius)));
        const float b = float(radius);
        sprite->Border = {b, b, b, b};
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Circle(int radius) {
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<Sprite>> made;
    radius = std::clamp(radius, 1, 512);
    std::lock_guard lock(mutex);
    auto& sprite = made[radius];
    if (!sprite) sprite = Create(RoundedTexture(radius * 2, radius * 2, float(radius)));
    return sprite;
}

}  // namespace engine
