// bench-media-fixture MANIFEST: draws the pictures of the media benchmarks.
//
// Each line of MANIFEST is "png PATH" or "jpg PATH"; line N becomes a 512 x 512 picture drawn
// from seed N (a gradient, soft blobs, a wave pattern and a little grain, so that no two look
// alike and neither format squeezes them to nothing), encoded with the engine's own encoders
// and written to PATH. Pictures are drawn on all cores.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/Texture.h"

namespace {

constexpr int SIDE = 512;
constexpr int JPEG_QUALITY = 85;

struct Item {
    bool Png = true;
    std::string Path;
};

// Centre and radius are in pixels, the colour channels run from 0 to 255.
struct Blob {
    double X, Y, Radius;
    double R, G, B;
};

std::uint8_t Clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

std::vector<std::uint8_t> Draw(unsigned seed, bool withAlpha) {
    // The product wraps at 32 bits, and as the multiplier is odd, different seeds stay different:
    // seed 0 gives 17. The generator is local, so threads can draw at the same time.
    std::mt19937 rng(seed * 2654435761u + 17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Braces evaluate left to right, so the draws have a fixed order. Adding, removing or moving a
    // draw from rng changes everything drawn after it for the same seed.
    auto colour = [&] { return std::array<double, 3>{unit(rng) * 255, unit(rng) * 255, unit(rng) * 255}; };
    const auto from = colour(), to = colour();
    const double angle = unit(rng) * 6.283;
    const double dx = std::cos(angle), dy = std::sin(angle);
    // Between 6 and 10 blobs: seed 7 gives 6 + 2 = 8.
    std::vector<Blob> blobs(6 + seed % 5);
    for (auto& b : blobs) {
        const auto c = colour();
        b = {unit(rng) * SIDE, unit(rng) * SIDE, 30 + unit(rng) * 120, c[0], c[1], c[2]};
    }
    // The frequency is 0.02 to 0.1 radians a pixel, so a wave is about 63 to 314 pixels long.
    const double waveFreq = 0.02 + unit(rng) * 0.08, waveAngle = unit(rng) * 6.283, waveAmp = 10 + unit(rng) * 20;
    const double wx = std::cos(waveAngle) * waveFreq, wy = std::sin(waveAngle) * waveFreq;
    std::uniform_int_distribution<int> grain(-2, 2);

    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(SIDE) * SIDE * 4);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // Position along the gradient's direction, 0.5 at the centre. At angle 0, x = 0 gives
            // 0 and x = 256 gives 0.5; along a diagonal the corners fall outside 0 to 1 and are
            // clamped.
            const double t = std::clamp(0.5 + ((x - SIDE / 2.0) * dx + (y - SIDE / 2.0) * dy) / SIDE, 0.0, 1.0);
            double c[3] = {from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t, from[2] + (to[2] - from[2]) * t};
            // Blobs are mixed in order, later ones over earlier ones. Inside, a blob covers 85%,
            // fading to nothing over the last 6 pixels: 3 pixels from its rim k is 0.5 * 0.85 =
            // 0.425.
            for (const auto& b : blobs) {
                const double d = std::hypot(x - b.X, y - b.Y);
                // A soft edge a few pixels wide.
                const double k = std::clamp((b.Radius - d) / 6.0, 0.0, 1.0) * 0.85;
                c[0] += (b.R - c[0]) * k;
                c[1] += (b.G - c[1]) * k;
                c[2] += (b.B - c[2]) * k;
            }
            const double wave = std::sin(x * wx + y * wy) * waveAmp;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * SIDE + x) * 4];
            // Grain is drawn anew for each channel; the sum can leave the byte range, so Clamp8
            // cuts it.
            for (int i = 0; i < 3; ++i) p[i] = Clamp8(c[i] + wave + grain(rng));
            // Icons have transparent rounded corners.
            std::uint8_t alpha = 255;
            if (withAlpha) {
                // Distance past the inner square from 48 to 463, 0 within it. Pixel (0, 0) is 67.9
                // away and gets alpha 0, pixel (1, 256) is 47 away and gets 255, and the outermost
                // rows and columns, 48 away, get 0.
                const double cx = std::max({0.0, 48.0 - x, x - (SIDE - 49.0)});
                const double cy = std::max({0.0, 48.0 - y, y - (SIDE - 49.0)});
                alpha = Clamp8((48.0 - std::hypot(cx, cy)) * 255.0);
            }
            p[3] = alpha;
        }
    }
    return rgba;
}

bool Make(const Item& item, unsigned seed) {
    engine::Texture texture(SIDE, SIDE);
    // JPEG stores no alpha, so the rounded corners are for PNG alone.
    const auto rgba = Draw(seed, item.Png);
    texture.SetPixels(rgba.data(), SIDE, SIDE);
    const auto bytes = item.Png ? texture.EncodeToPNG() : texture.EncodeToJPG(JPEG_QUALITY);
    if (bytes.empty()) return false;
    std::ofstream out(item.Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A path that cannot be opened leaves the stream failed, so that too returns false. Folders
    // are not created here.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-media-fixture MANIFEST\n");
        return 2;
    }
    std::ifstream manifest(argv[1]);
    std::vector<Item> items;
    std::string format, path;
    // The format is one word and the rest of the line is the path, so paths may contain spaces.
    while (manifest >> format && std::getline(manifest >> std::ws, path)) {
        if (format != "png" && format != "jpg") {
            std::fprintf(stderr, "bench-media-fixture: unknown format %s\n", format.c_str());
            return 2;
        }
        items.push_back({format == "png", path});
    }

    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        threads.emplace_back([&] {
            // The shared counter hands each index to one thread, and the index is also the seed,
            // so a picture does not depend on which thread draws it.
            for (std::size_t n; (n = next++) < items.size();)
                if (!Make(items[n], static_cast<unsigned>(n))) {
                    std::fprintf(stderr, "bench-media-fixture: cannot write %s\n", items[n].Path.c_str());
                    ++failures;
                }
        });
    }
    for (auto& t : threads) t.join();
    return failures == 0 ? 0 : 1;
}
