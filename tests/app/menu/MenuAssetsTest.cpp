#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"

// The menu's own art and sounds are made once by tools/make-menu-art and tools/make-menu-sounds
// and shipped in assets/. The screens load them by these names, so a missing, renamed or broken
// file would only show as a blank button or a silent menu.

namespace {

const std::filesystem::path ASSETS = std::filesystem::path(ZAVIKOM_SOURCE_DIR) / "assets";

const char* const ICONS[] = {
    "home", "back", "close", "settings", "parents", "mats", "language", "share", "review",
    "play", "pause", "next", "prev", "photos", "music", "voice", "email", "messenger",
    "vk", "youtube", "ok", "exercises", "lifehacks", "download", "lock",
};

std::shared_ptr<engine::Texture> LoadArt(const std::string& file) {
    std::string error;
    auto texture = engine::Texture::LoadFromFile(ASSETS / "art" / file, engine::Texture::MAX_DECODE_SIDE, error);
    EXPECT_TRUE(texture) << file << ": " << error;
    return texture;
}

std::shared_ptr<engine::AudioClip> LoadSound(const std::string& file) {
    std::string error;
    auto clip = engine::AudioClip::LoadFile(ASSETS / "sounds" / file, error);
    EXPECT_TRUE(clip) << file << ": " << error;
    return clip;
}

std::uint8_t Alpha(const engine::Texture& t, int x, int y) { return t.Pixels()[(std::size_t(y) * t.Width() + x) * 4 + 3]; }

}  // namespace

// An icon sits on a coloured round button: a white glyph on a transparent square, kept clear of
// the edges so that every button has the same margin round its glyph.
TEST(MenuAssetsTest, IconsAreWhiteGlyphsOnTransparentSquaresWithAMargin) {
    constexpr int SIDE = 192;
    constexpr int MARGIN = 16;
    for (const char* name : ICONS) {
        const std::string file = std::string("menu/icon_") + name + ".png";
        const auto icon = LoadArt(file);
        if (!icon) continue;
        ASSERT_EQ(icon->Width(), SIDE) << file;
        ASSERT_EQ(icon->Height(), SIDE) << file;

        int clear = 0, inked = 0, coloured = 0, onTheEdge = 0;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const std::uint8_t* p = &icon->Pixels()[(std::size_t(y) * SIDE + x) * 4];
                if (p[3] == 0) ++clear;
                if (p[3] < 128) continue;
                ++inked;
                if (std::min({p[0], p[1], p[2]}) < 240) ++coloured;
                const bool edge = x < MARGIN || y < MARGIN || x >= SIDE - MARGIN || y >= SIDE - MARGIN;
                if (edge) ++onTheEdge;
            }
        }
        EXPECT_GT(clear, SIDE * SIDE / 4) << file << " is not on a transparent ground";
        // A glyph big enough to read on a phone-sized button, not a speck.
        EXPECT_GT(inked, SIDE * SIDE / 20) << file;
        EXPECT_EQ(coloured, 0) << file << " is not white";
        EXPECT_EQ(onTheEdge, 0) << file << " runs into the margin";

        // Centred: the glyph's bounding box is about as far from the left as from the right,
        // and from the top as from the bottom.
        int left = SIDE, right = -1, top = SIDE, bottom = -1;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x)
                if (Alpha(*icon, x, y) >= 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_LE(std::abs(left - (SIDE - 1 - right)), 12) << file;
        EXPECT_LE(std::abs(top - (SIDE - 1 - bottom)), 12) << file;
    }
}

TEST(MenuAssetsTest, PicturesHaveTheirSizesAndArePictures) {
    struct Case {
        std::string File;
        int Width, Height;
    } cases[] = {
        {"menu/soon_1.png", 512, 384},
        {"menu/soon_2.png", 512, 384},
        {"menu/soon_3.png", 512, 384},
        {"menu/mascot.png", 512, 512},
        {"menu/card_placeholder.png", 512, 384},
    };
    for (const auto& c : cases) {
        const auto picture = LoadArt(c.File);
        if (!picture) continue;
        EXPECT_EQ(picture->Width(), c.Width) << c.File;
        EXPECT_EQ(picture->Height(), c.Height) << c.File;
        // Many colours, not a flat fill or an empty canvas.
        std::vector<std::uint32_t> colours;
        const auto& px = picture->Pixels();
        for (std::size_t i = 0; i + 3 < px.size(); i += 4 * 97)
            colours.push_back(px[i] << 24 | px[i + 1] << 16 | px[i + 2] << 8 | px[i + 3]);
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        EXPECT_GT(colours.size(), 50u) << c.File;
    }
}

TEST(MenuAssetsTest, GreetingsAreSpokenClips) {
    for (const char* file : {"greeting_en.ogg", "greeting_ru.ogg"}) {
        const auto clip = LoadSound(file);
        if (!clip) continue;
        EXPECT_GT(clip->Length(), 1.0f) << file;
        EXPECT_LT(clip->Length(), 8.0f) << file;
        EXPECT_EQ(clip->Channels(), 1) << file;
        EXPECT_GE(clip->Frequency(), 22050) << file;
        const auto [low, high] = std::minmax_element(clip->Samples().begin(), clip->Samples().end());
        // Brought up to speaking loudness, and not clipped.
        EXPECT_GT(std::max(-int(*low), int(*high)), 8000) << file;
        EXPECT_LT(std::max(-int(*low), int(*high)), 32767) << file;
    }
}

TEST(MenuAssetsTest, MusicIsAShortSeamlessStereoLoop) {
    const auto file = ASSETS / "sounds" / "menu_music.ogg";
    EXPECT_LT(std::filesystem::file_size(file), 600u * 1024);
    const auto clip = LoadSound("menu_music.ogg");
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->Length(), 15.0f);
    EXPECT_LE(clip->Length(), 30.0f);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);

    // Played round, the last frame runs into the first: the jump there is no bigger than the
    // music's own steps from one frame to the next, so the loop has no click and no gap.
    const auto& s = clip->Samples();
    const std::size_t frames = clip->FrameCount();
    ASSERT_GT(frames, 2u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * 2] - s[(i - 1) * 2]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int usualStep = steps[steps.size() * 99 / 100];
    for (int channel = 0; channel < 2; ++channel) {
        const int wrap = std::abs(s[channel] - s[(frames - 1) * 2 + channel]);
        EXPECT_LE(wrap, usualStep) << "channel " << channel;
    }
    // And it plays throughout: no second of near silence at either end of the loop.
    const auto loudest = [&](std::size_t from, std::size_t count) {
        int peak = 0;
        for (std::size_t i = from * 2; i < (from + count) * 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
        return peak;
    };
    EXPECT_GT(loudest(0, 44100), 3000);
    EXPECT_GT(loudest(frames - 44100, 44100), 3000);
}
