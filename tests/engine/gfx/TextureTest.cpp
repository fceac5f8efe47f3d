/*
 * Checks the picture class from file bytes to pixels and back: size limits, PNG and JPEG coding,
 * scaling on load, reads outside the edges, and drawing into a render target. Helpers build
 * headers by hand or fill a patterned texture, and the tests pass these through encoding and
 * decoding and compare pixels at chosen points. Errors come back as a null texture plus a text, so
 * the refusal tests look at the text to learn why a picture was turned down. The render target
 * test needs a live display, and the worker test decodes many pictures at the same time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

#include "engine/window/Display.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/runtime/Workers.h"

#include <SDL.h>
#include <SDL_image.h>

using engine::Color;
using engine::Texture;

namespace {

// The highest byte goes first, the order PNG uses for its numbers: 13 becomes 0, 0, 0, 13.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// A PNG that is only a signature and a header chunk claiming the given size, then garbage that
// no decoder could make a picture of.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length counts the chunk's data without its name: two sides of four bytes and the five
    // single bytes after them make 13.
    Put32(out, 13);
    for (char c : std::string("IHDR")) out.push_back(static_cast<std::uint8_t>(c));
    Put32(out, w);
    Put32(out, h);
    for (std::uint8_t b : {8, 6, 0, 0, 0}) out.push_back(b);  // 8-bit RGBA
    Put32(out, 0);                                         // CRC, not checked by the size probe
    out.resize(out.size() + 64, 0x5A);
    return out;
}

// A JPEG whose frame header claims the given size.
std::vector<std::uint8_t> JpegHeader(std::uint16_t w, std::uint16_t h) {
    std::vector<std::uint8_t> out = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // JPEG puts the height before the width, high byte first: a height of 40000 is 0x9C40 and
    // gives 0x9C, 0x40. The segment's length of 0x11 covers its own two bytes and the 15 after
    // them, so it must change if bytes are added.
    std::vector<std::uint8_t> sof = {0xFF, 0xC0, 0x00, 0x11, 0x08, std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8),
                                     std::uint8_t(w), 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    out.insert(out.end(), sof.begin(), sof.end());
    out.resize(out.size() + 64, 0x00);
    return out;
}

// Red follows x and green follows y, while blue and alpha repeat every 7 and 5 steps. Some pixels
// are therefore fully clear yet still have a colour, which a lossless round trip has to keep.
std::shared_ptr<Texture> Pattern(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, {x / float(w), y / float(h), ((x + y) % 7) / 6.0f, ((x * 3 + y) % 5) / 4.0f});
    return t;
}

// The process id keeps test runs going on side by side from writing to the same file. The caller
// removes the file.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("zavikom-gfx-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(TextureDecode, RefusesPicturesLargerThanTheCapFromTheHeaderAlone) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int cap;
        // The filler after the headers would fail to decode anyway, so a null texture proves
        // little. The text shows that the size was the reason.
        const char* errorPart;
    };
    // One side over the cap is enough, as 16x9000 and 65x10 show; the latter is over by a single
    // pixel.
    const Case cases[] = {
        {"huge PNG", PngHeader(100000, 100000), Texture::MAX_DECODE_SIDE, "100000x100000"},
        {"tall PNG", PngHeader(16, 9000), Texture::MAX_DECODE_SIDE, "larger than 8192"},
        {"huge JPEG", JpegHeader(60000, 40000), Texture::MAX_DECODE_SIDE, "60000x40000"},
        {"PNG over a small cap", PngHeader(65, 10), 64, "larger than 64"},
        {"PNG with a zero side", PngHeader(0, 10), 64, "impossible size"},
        {"neither PNG nor JPEG", std::vector<std::uint8_t>(100, 'G'), 64, "neither PNG nor JPEG"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto texture = Texture::Decode(c.bytes.data(), c.bytes.size(), error, c.cap);
        EXPECT_EQ(texture, nullptr) << c.name;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
    }
    int w = 0, h = 0;
    std::string error;
    const auto big = PngHeader(100000, 100000);
    // Reading the size applies no cap, so a caller can learn the dimensions of a picture that
    // Decode refuses.
    ASSERT_TRUE(Texture::ReadImageSize(big.data(), big.size(), w, h, error));
    EXPECT_EQ(w, 100000);
    EXPECT_EQ(h, 100000);
}

TEST(TextureDecode, APictureAtTheCapDecodesAndALyingHeaderIsRefused) {
    // The width equals the cap of 64, so the limit itself is still allowed.
    const auto png = Pattern(64, 10)->EncodeToPNG();
    std::string error;
    auto texture = Texture::Decode(png.data(), png.size(), error, 64);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 64);
    // The same file with its header claiming a smaller picture.
    auto lying = png;
    // The width fills bytes 16 to 19, after 8 bytes of signature, 4 of length and 4 of chunk name.
    // Changing 64 to 32 leaves pixel rows longer than the header says and a CRC that no longer
    // matches.
    lying[19] = 32;  // width's low byte
    EXPECT_EQ(Texture::Decode(lying.data(), lying.size(), error), nullptr);
}

TEST(TextureCodec, PngKeepsEveryPixelAndJpegComesClose) {
    const auto original = Pattern(37, 23);
    const auto png = original->EncodeToPNG();
    ASSERT_FALSE(png.empty());
    std::string error;
    auto back = Texture::Decode(png.data(), png.size(), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->Width(), 37);
    EXPECT_EQ(back->Height(), 23);
    EXPECT_EQ(back->Pixels(), original->Pixels());

    // A smooth opaque picture through JPEG: the size holds, the colours stay near.
    Texture smooth(64, 48);
    // Slow gradients suit JPEG, which loses most at sharp edges, and alpha is 1 throughout because
    // JPEG does not store it.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) smooth.SetPixel(x, y, {x / 63.0f, y / 47.0f, 0.5f, 1});
    const auto jpg = smooth.EncodeToJPG(95);
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto decoded = Texture::Decode(jpg.data(), jpg.size(), error);
    ASSERT_NE(decoded, nullptr) << error;
    ASSERT_EQ(decoded->Width(), 64);
    ASSERT_EQ(decoded->Height(), 48);
    double diff = 0;
    // The limit is on the mean difference, so single values may be further off.
    for (std::size_t i = 0; i < smooth.Pixels().size(); ++i)
        diff += std::abs(int(smooth.Pixels()[i]) - int(decoded->Pixels()[i]));
    EXPECT_LT(diff / smooth.Pixels().size(), 3.0);
    EXPECT_EQ(decoded->GetPixel(10, 10).a, 1.0f);
}

TEST(TextureFile, LoadsScaledToFitTheLargestSide) {
    // Four solid quarters, so the scaled picture's colours can be checked where they do not mix.
    Texture quarters(400, 200);
    const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    // The lower half adds 2 and the right half adds 1, so x 250, y 50 takes colour 1, green.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) quarters.SetPixel(x, y, colors[(y >= 100) * 2 + (x >= 200)]);
    const auto path = TempFile("quarters.png");
    {
        const auto png = quarters.EncodeToPNG();
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the file is loaded.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    std::string error;
    // The longer side goes from 400 to 100, so both sides are divided by 4. Point 90, 10 of the
    // result comes from around 360, 40, well inside the second quarter.
    auto small = Texture::LoadFromFile(path, 100, error);
    std::filesystem::remove(path);
    ASSERT_NE(small, nullptr) << error;
    EXPECT_EQ(small->Width(), 100);
    EXPECT_EQ(small->Height(), 50);
    EXPECT_EQ(small->GetPixel(10, 10), colors[0]);
    EXPECT_EQ(small->GetPixel(90, 10), colors[1]);
    EXPECT_EQ(small->GetPixel(10, 40), colors[2]);
    EXPECT_EQ(small->GetPixel(90, 40), colors[3]);
    EXPECT_EQ(Texture::LoadFromFile(TempFile("missing.png"), 100, error), nullptr);
}

TEST(TexturePixels, WrapModeDecidesReadsOutsideThePicture) {
    Texture t(4, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(3, 1, {0, 0, 1, 1});
    struct Case {
        engine::WrapMode wrap;
        int x, y;
        Color expected;
    };
    // Clamp takes -5 to 0 and 10 to the last pixel, 3, 1. Repeat takes 4, 2 back to 0, 0 and -1,
    // -1 to 3, 1, which a plain C++ remainder would leave negative.
    const Case cases[] = {
        {engine::WrapMode::Clamp, -5, -5, {1, 0, 0, 1}},
        {engine::WrapMode::Clamp, 10, 10, {0, 0, 1, 1}},
        {engine::WrapMode::Repeat, 4, 2, {1, 0, 0, 1}},
        {engine::WrapMode::Repeat, -1, -1, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        t.Wrap = c.wrap;
        EXPECT_EQ(t.GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    const auto before = t.Version();
    t.Apply();
    EXPECT_GT(t.Version(), before);
}

TEST(TextureDecode, ManyPicturesDecodeAtOnceOnWorkers) {
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 0; i < 48; ++i) {
        // Widths from 32 to 79 and a red that grows with i make each picture different, so a
        // result stored in the wrong place is noticed.
        Texture t(32 + i, 16);
        t.Fill({i / 47.0f, 0.5f, 1 - i / 47.0f, 1});
        files.push_back(i % 2 ? t.EncodeToPNG() : t.EncodeToJPG(90));
    }
    // The vector has its full size before the jobs start. Growing it later could move the elements
    // while workers write to them.
    std::vector<std::shared_ptr<Texture>> decoded(files.size());
    std::vector<std::future<void>> jobs;
    // A job writes only its own element and has its own error text, so no lock is needed. The
    // index is captured by value because the loop changes it while jobs are running.
    for (std::size_t i = 0; i < files.size(); ++i)
        jobs.push_back(engine::Workers::Run([&, i] {
            std::string error;
            decoded[i] = Texture::Decode(files[i].data(), files[i].size(), error);
        }));
    // The results may be read only after this: get() waits for the job and throws again here
    // whatever the job threw.
    for (auto& j : jobs) j.get();
    for (std::size_t i = 0; i < files.size(); ++i) {
        ASSERT_NE(decoded[i], nullptr) << i;
        EXPECT_EQ(decoded[i]->Width(), 32 + int(i));
        // The margin is for the even pictures, which went through JPEG; 0.03 is about 8 steps of
        // 255.
        EXPECT_NEAR(decoded[i]->GetPixel(5, 5).r, i / 47.0f, 0.03f) << i;
    }
}

TEST(RenderTexture, CamerasDrawIntoItAndClearingWins) {
    engine::Display display(true, 320, 180);
    ASSERT_TRUE(display.Ok());
    engine::Renderer& renderer = *display.GetRenderer();
    engine::RenderTexture target(64, 32);
    target.Fill({0, 1, 0, 1});
    target.Apply();

    renderer.BeginFrame({0, 0, 0, 1});
    renderer.SetRenderTarget(&target);
    renderer.FillRect({0, 0, 32, 32}, {1, 0, 0, 1});  // drawn over the uploaded green
    renderer.SetRenderTarget(nullptr);
    renderer.EndFrame();
    // GetPixel reads the texture's own pixels, so what the renderer drew has to be fetched first.
    // The red covers x 0 to 31, and green at 50 shows that drawing kept the uploaded picture.
    target.ReadBack();
    EXPECT_EQ(target.GetPixel(5, 5), (Color{1, 0, 0, 1}));
    EXPECT_EQ(target.GetPixel(50, 5), (Color{0, 1, 0, 1}));

    // The red drawn before must not come back: if the cleared pixels were not uploaded by the
    // draw, the next read back would return it.
    target.Clear();
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawTexture(target, {}, {0, 0, 64, 32}, {1, 1, 1, 1});  // uploads the cleared pixels
    renderer.EndFrame();
    target.ReadBack();
    EXPECT_EQ(target.GetPixel(5, 5), (Color{0, 0, 0, 0}));
}

TEST(TextureDecode, IndexedPngKeepsItsPaletteAndTransparency) {
    // A two-colour palette picture, the kind drawing tools save for flat art.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(indexed, nullptr);
    // The second colour is blue with alpha 0, to check that a clear pixel keeps its colour as well
    // as its transparency.
    const SDL_Color colors[2] = {{255, 0, 0, 255}, {0, 0, 255, 0}};
    SDL_SetPaletteColors(indexed->format->palette, colors, 0, 2);
    // Rows are found through the pitch, since SDL may pad a row beyond its 8 pixels. The left four
    // columns take palette entry 0 and the right four entry 1.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) static_cast<Uint8*>(indexed->pixels)[y * indexed->pitch + x] = x < 4 ? 0 : 1;
    const auto path = TempFile("indexed.png");
    ASSERT_EQ(IMG_SavePNG(indexed, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(indexed);
    std::string error;
    auto texture = Texture::LoadFromFile(path, 0, error);
    std::filesystem::remove(path);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->GetPixel(1, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture->GetPixel(6, 2).a, 0.0f);
    EXPECT_EQ(texture->GetPixel(6, 2).b, 1.0f);
}
