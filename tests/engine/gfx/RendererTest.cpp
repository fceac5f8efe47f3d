#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/window/Display.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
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

// A rounded shape with an opaque tint is mostly filled rather than blended: it must give the
// pixels blending gives, the tint inside, the ground outside the corners, a mix only on the
// corners' arcs; and a see-through tint still blends all of it.
TEST(Renderer, RoundedShapesAreTheTintInsideAndTheGroundOutsideTheirCorners) {
    engine::Display display(true, 200, 120);
    ASSERT_TRUE(display.Ok());
    engine::Renderer& renderer = *display.GetRenderer();
    const int radius = 16;
    const auto shape = engine::Sprite::RoundedRect(radius);
    const engine::RectF at{20, 10, 150, 90};
    struct Case {
        const char* name;
        Color tint;
        std::array<int, 3> inside;
    };
    const Case cases[] = {
        {"opaque", Color::Rgb(0xFF9F1C), {0xFF, 0x9F, 0x1C}},
        {"white", {1, 1, 1, 1}, {255, 255, 255}},
        {"half see-through", {1, 0, 0, 0.5f}, {128, 0, 127}},
    };
    for (const auto& c : cases) {
        // The first frame composes the shape at its size, the later ones draw the copy.
        for (int frame = 0; frame < 3; ++frame) {
            renderer.BeginFrame({0, 0, 1, 1});
            renderer.DrawSliced(*shape, at, 1, c.tint);
            renderer.EndFrame();
            int wrong = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 200; ++x) {
                    const auto px = PixelAt(display.Frame(), x, y);
                    const bool in = x >= 20 && x < 170 && y >= 10 && y < 100;
                    // The corner squares, where the arcs are.
                    const bool corner = in && (x < 20 + radius || x >= 170 - radius) && (y < 10 + radius || y >= 100 - radius);
                    if (corner) {
                        const int cx = x < 100 ? 20 + radius : 170 - radius, cy = y < 55 ? 10 + radius : 100 - radius;
                        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                        if (d > radius + 1.5f) wrong += px != std::array<int, 3>{0, 0, 255};
                        if (d < radius - 1.5f)
                            for (int i = 0; i < 3; ++i) wrong += std::abs(px[i] - c.inside[i]) > 2;
                        continue;
                    }
                    const std::array<int, 3> want = in ? c.inside : std::array<int, 3>{0, 0, 255};
                    for (int i = 0; i < 3; ++i) wrong += std::abs(px[i] - want[i]) > (c.tint.a < 1 ? 2 : 0);
                }
            EXPECT_EQ(wrong, 0) << c.name << ", frame " << frame;
        }
    }
}

// A video's pictures come in the screen's byte order and change all the time: drawn at their
// size or scaled, they show their colours as a picture in the usual order does.
TEST(Renderer, StreamingPicturesInEitherByteOrderShowTheirColours) {
    engine::Display display(true, 200, 100);
    ASSERT_TRUE(display.Ok());
    engine::Renderer& renderer = *display.GetRenderer();
    for (auto order : {engine::Texture::PixelOrder::Rgba, engine::Texture::PixelOrder::Bgra}) {
        engine::Texture video(40, 40);
        video.Order = order;
        video.KnownOpaque = video.Streaming = true;
        for (const Color colour : {Color{1, 0, 0, 1}, Color{0, 0.5f, 1, 1}}) {
            video.Fill(colour);
            video.Apply();
            for (const engine::RectF at : {engine::RectF{0, 0, 40, 40}, engine::RectF{50, 0, 90, 90}}) {
                renderer.BeginFrame({0, 1, 0, 1});
                renderer.DrawTexture(video, {}, at, {1, 1, 1, 1});
                renderer.EndFrame();
                const auto px = PixelAt(display.Frame(), int(at.x + 20), 20);
                EXPECT_NEAR(px[0], colour.r * 255, 2) << int(order) << " at " << at.w;
                EXPECT_NEAR(px[1], colour.g * 255, 2) << int(order) << " at " << at.w;
                EXPECT_NEAR(px[2], colour.b * 255, 2) << int(order) << " at " << at.w;
            }
        }
    }
}
