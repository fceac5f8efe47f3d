#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/window/Display.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

using engine::Color;

namespace {

std::array<int, 3> PixelAt(SDL_Surface* frame, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x], frame->format, &r, &g, &b);
    return {r, g, b};
}

}  // namespace

// Pictures shown smaller are drawn from copies made at the shown size; those must look the same
// as drawing the picture itself: see-through pixels and tints still blend.
TEST(Renderer, ScaledPicturesBlendLikeThePictureItself) {
    engine::Display display(true, 200, 100);
    ASSERT_TRUE(display.Ok());
    engine::Renderer& renderer = *display.GetRenderer();
    engine::Texture opaque(64, 64);
    opaque.Fill({1, 0, 0, 1});
    engine::Texture holed(64, 64);
    holed.Fill({1, 0, 0, 1});
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x) holed.SetPixel(x, y, {1, 0, 0, 0});  // right half clear

    struct Case {
        const char* name;
        engine::Texture* texture;
        Color tint;
        int x;
        std::array<int, 3> expected;  // at the middle of the drawn rectangle's left half
    };
    const Case cases[] = {
        {"opaque", &opaque, {1, 1, 1, 1}, 10, {255, 0, 0}},
        {"opaque, half see-through tint", &opaque, {1, 1, 1, 0.5f}, 10, {128, 0, 127}},
        {"clear half of a picture", &holed, {1, 1, 1, 1}, 30, {0, 0, 255}},
        {"tinted green", &opaque, {0, 1, 0, 1}, 10, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Three frames: the first draws from the full picture, the later ones from the copy.
        for (int frame = 0; frame < 3; ++frame) {
            renderer.BeginFrame({0, 0, 1, 1});
            renderer.DrawTexture(*c.texture, {}, {0, 0, 40, 40}, c.tint);
            renderer.EndFrame();
            const auto px = PixelAt(display.Frame(), c.x, 20);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(px[i], c.expected[i], 2) << c.name << ", frame " << frame;
        }
    }
}
