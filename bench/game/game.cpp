// The treasure chest game at 1920 x 1080, headless: from the pick of the fox, the camera moving in
// to it (its size and place driven frame by frame) and then its panel of mats sliding in, the
// cost of each whole frame of the app (updates, tasks, tweens, layout, drawing). Beside it, in the
// same run, a bare SDL loop on the same kind of target draws what each of those frames drew, the
// same pictures from the same sources at the same places and sizes, the cheapest way SDL offers:
// opaque pictures copied, scaling by the nearest pixel, rounded shapes composed and texts rendered
// beforehand. The last line, "game ratio R", is the app's 99th percentile over the loop's.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/core/GameData.h"
#include "app/games/GameSceneParts.h"
#include "app/games/InGameController.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/window/Display.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr int ROUNDS = 5;

struct Stats {
    double median = 0, p99 = 0;
};

Stats Summarize(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))]};
}

// One pick of the fox to its panel at rest: the frames' times, and what each frame drew.
std::vector<double> PlayRound(std::vector<engine::DrawList>& drawn) {
    engine::SceneManager::LoadImmediately("TestGame");
    engine::Runtime::Frame(1.0 / 60);
    auto* game = engine::ObjectSystem::FindByPath("GameController")->GetComponent<InGameController>();
    // A few frames of the room first, for the pictures' copies.
    for (int i = 0; i < 30; ++i) engine::Runtime::Frame(1.0 / 60);
    engine::ObjectSystem::FindByPath("World/Fox")->GetComponent<AnimalController>()->OnTouch();
    auto* display = static_cast<engine::Display*>(engine::Runtime::Driver());
    std::vector<double> ms;
    bool sliding = false;
    double still = 0;
    for (int f = 0; f < 1200; ++f) {
        const auto start = Clock::now();
        engine::Runtime::Frame(1.0 / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        drawn.push_back(display->LastDrawList());
        if (game->CurrentState() == InGameController::State::ChoosingMats) sliding = true;
        // Done once the panel has come to rest (its slide takes 3 s).
        if (sliding && (still += 1.0 / 60) > 3.05) break;
    }
    return ms;
}

// The bare loop: SDL's software renderer on a surface of the same size, drawing each recorded
// command the plainest way SDL offers.
class Floor {
public:
    Floor() {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        _sdl = SDL_CreateSoftwareRenderer(_surface);
    }
    ~Floor() {
        for (auto& [key, t] : _textures) SDL_DestroyTexture(t);
        for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
        for (auto& [key, t] : _sliced) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(_sdl);
        SDL_FreeSurface(_surface);
    }

    // Uploads the pictures and renders the texts the frames use, before any is timed.
    void Prepare(const std::vector<engine::DrawList>& frames) {
        for (const auto& list : frames)
            for (const auto& c : list) {
                if (c.Op == engine::DrawOp::Texture && c.Picture) Upload(*c.Picture);
                if (c.Op == engine::DrawOp::Sliced) SlicedOf(c);
                if (c.Op == engine::DrawOp::Text) TextOf(c);
            }
    }

    std::vector<double> Run(const std::vector<engine::DrawList>& frames) {
        std::vector<double> ms;
        for (const auto& list : frames) {
            const auto start = Clock::now();
            for (const auto& c : list) Draw(c);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return ms;
    }

    // Milliseconds per kind of draw over the frames, for seeing where the time goes.
    void Profile(const std::vector<engine::DrawList>& frames, std::size_t first, std::size_t last) {
        std::map<std::string, double> spent;
        for (std::size_t f = first; f < last && f < frames.size(); ++f)
            for (const auto& c : frames[f]) {
                const auto start = Clock::now();
                Draw(c);
                char what[96];
                std::snprintf(what, sizeof what, "op%d %dx%d", int(c.Op), int(c.Destination.w), int(c.Destination.h));
                spent[c.Op == engine::DrawOp::Texture ? std::string("texture ") + (c.Picture ? std::to_string(c.Picture->Width()) : "") : what] +=
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        for (auto& [k, v] : spent) std::fprintf(stderr, "  %s: %.2f ms a frame\n", k.c_str(), v / double(last - first));
    }

private:
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    SDL_Texture* Upload(engine::Texture& picture) {
        auto it = _textures.find(&picture);
        if (it != _textures.end()) return it->second;
        SDL_Texture* t = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.Width(),
                                           picture.Height());
        // A picture whose readable pixels were let go draws as a blank of its size: the same work.
        std::vector<std::uint8_t> blank;
        const std::uint8_t* pixels = picture.Pixels().data();
        if (picture.Pixels().size() < std::size_t(picture.Width()) * picture.Height() * 4) {
            blank.assign(std::size_t(picture.Width()) * picture.Height() * 4, 200);
            pixels = blank.data();
        }
        SDL_UpdateTexture(t, nullptr, pixels, picture.Width() * 4);
        bool opaque = true;
        for (std::size_t i = 3; i < picture.Pixels().size() && opaque; i += 4) opaque = picture.Pixels()[i] == 255;
        // The cheapest SDL does: opaque pictures copied, scaled by the nearest pixel.
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        _textures[&picture] = t;
        return t;
    }

    Text& TextOf(const engine::DrawCommand& c) {
        const std::string key = c.String + "|" + std::to_string(c.PixelSize) + (c.Bold ? "b" : "") +
                                std::to_string(int(c.Destination.w));
        auto it = _texts.find(key);
        if (it != _texts.end()) return it->second;
        Text text;
        if (TTF_Font* font = engine::Fonts::Get(c.PixelSize, c.Bold)) {
            const SDL_Color color{43, 45, 66, 255};
            SDL_Surface* s = c.Wrap ? TTF_RenderUTF8_Blended_Wrapped(font, c.String.c_str(), color, int(c.Destination.w))
                                    : TTF_RenderUTF8_Blended(font, c.String.c_str(), color);
            if (s) {
                text.texture = SDL_CreateTextureFromSurface(_sdl, s);
                text.w = s->w;
                text.h = s->h;
                SDL_FreeSurface(s);
            }
        }
        return _texts[key] = text;
    }

    SDL_Texture* SlicedOf(const engine::DrawCommand& c) {
        if (!c.Shape.Texture) return nullptr;
        const SDL_Rect at = Snap(c.Destination);
        if (at.w <= 0 || at.h <= 0) return nullptr;
        const std::string key = std::to_string(c.Shape.Texture->Id()) + "|" + std::to_string(at.w) + "x" +
                                std::to_string(at.h) + "|" + std::to_string(c.BorderScale);
        auto it = _sliced.find(key);
        if (it != _sliced.end()) return it->second;
        SDL_Texture* whole = Upload(*c.Shape.Texture);
        SDL_SetTextureScaleMode(whole, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(whole, 255, 255, 255);
        SDL_SetTextureAlphaMod(whole, 255);
        SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_Texture* made = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
        SDL_SetRenderTarget(_sdl, made);
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
        SDL_RenderClear(_sdl);
        const auto& b = c.Shape.Border;
        const engine::RectF s = c.Shape.Rect;
        // The border keeps its size unless the shape is too small for it.
        const float k = std::min({c.BorderScale, at.w / std::max(1.0f, b.Left + b.Right), at.h / std::max(1.0f, b.Top + b.Bottom)});
        const float sx[4] = {s.x, s.x + b.Left, s.x + s.w - b.Right, s.x + s.w};
        const float sy[4] = {s.y, s.y + b.Top, s.y + s.h - b.Bottom, s.y + s.h};
        const float dx[4] = {0, b.Left * k, at.w - b.Right * k, float(at.w)};
        const float dy[4] = {0, b.Top * k, at.h - b.Bottom * k, float(at.h)};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const SDL_Rect src = Snap({sx[j], sy[i], sx[j + 1] - sx[j], sy[i + 1] - sy[i]});
                const SDL_Rect dst = Snap({dx[j], dy[i], dx[j + 1] - dx[j], dy[i + 1] - dy[i]});
                if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(_sdl, whole, &src, &dst);
            }
        SDL_SetRenderTarget(_sdl, nullptr);
        SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(whole, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        _sliced[key] = made;
        return made;
    }

    static SDL_Rect Snap(const engine::RectF& r) {
        const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
        return {x0, y0, int(std::lround(r.x + r.w)) - x0, int(std::lround(r.y + r.h)) - y0};
    }

    void Draw(const engine::DrawCommand& c) {
        if (c.HasClip) {
            const SDL_Rect clip = Snap(c.Clip);
            SDL_RenderSetClipRect(_sdl, &clip);
        } else {
            SDL_RenderSetClipRect(_sdl, nullptr);
        }
        const auto tint = [&](SDL_Texture* t) {
            SDL_SetTextureColorMod(t, Uint8(c.Tint.r * 255), Uint8(c.Tint.g * 255), Uint8(c.Tint.b * 255));
            SDL_SetTextureAlphaMod(t, Uint8(c.Tint.a * 255));
        };
        switch (c.Op) {
            case engine::DrawOp::Clear:
            case engine::DrawOp::Fill: {
                SDL_SetRenderDrawBlendMode(_sdl, c.Tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(_sdl, Uint8(c.Tint.r * 255), Uint8(c.Tint.g * 255), Uint8(c.Tint.b * 255),
                                       Uint8(c.Tint.a * 255));
                if (c.Op == engine::DrawOp::Clear) {
                    SDL_RenderClear(_sdl);
                } else {
                    const SDL_Rect r = Snap(c.Destination);
                    SDL_RenderFillRect(_sdl, &r);
                }
                break;
            }
            case engine::DrawOp::Texture: {
                if (!c.Picture) break;
                SDL_Texture* t = Upload(*c.Picture);
                tint(t);
                const SDL_Rect dst = Snap(c.Destination);
                SDL_Rect src = Snap(c.Source);
                const bool whole = c.Source.w <= 0 || c.Source.h <= 0;
                const SDL_Point pivot{int(c.Pivot.x), int(c.Pivot.y)};
                const int flip = (c.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (c.FlipY ? SDL_FLIP_VERTICAL : 0);
                if (c.Rotation == 0 && flip == 0)
                    SDL_RenderCopy(_sdl, t, whole ? nullptr : &src, &dst);
                else
                    SDL_RenderCopyEx(_sdl, t, whole ? nullptr : &src, &dst, -c.Rotation, &pivot, SDL_RendererFlip(flip));
                break;
            }
            case engine::DrawOp::Sliced: {
                // Composed once at the size it is shown, as a hand-written loop would keep it.
                SDL_Texture* t = SlicedOf(c);
                if (!t) break;
                tint(t);
                const SDL_Rect dst = Snap(c.Destination);
                SDL_RenderCopy(_sdl, t, nullptr, &dst);
                break;
            }
            case engine::DrawOp::Text: {
                Text& text = TextOf(c);
                if (!text.texture) break;
                // Centred in its box, as the app's texts mostly are.
                const SDL_Rect dst{int(c.Destination.x + (c.Destination.w - text.w) / 2),
                                   int(c.Destination.y + (c.Destination.h - text.h) / 2), text.w, text.h};
                SDL_RenderCopy(_sdl, text.texture, nullptr, &dst);
                break;
            }
        }
    }

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::map<const engine::Texture*, SDL_Texture*> _textures;
    std::map<std::string, Text> _texts;
    std::map<std::string, SDL_Texture*> _sliced;
};

}  // namespace

int main() {
    engine::Log::SetConsole(false);
    engine::Time::SetTargetFrameRate(0);
    GameData::SetVoiceVolume(1);
    GameScene::Register();
    engine::Runtime::SetDriver(engine::CreateDisplay(true, WIDTH, HEIGHT));

    std::vector<double> app, bare;
    std::size_t draws = 0, frames = 0;
    for (int round = 0; round <= ROUNDS; ++round) {
        std::vector<engine::DrawList> drawn;
        auto a = PlayRound(drawn);
        // The bare loop replays the frames while their pictures still live.
        Floor floor;
        floor.Prepare(drawn);
        floor.Run(drawn);  // warm
        auto b = floor.Run(drawn);
        // BENCH_GAME_PROFILE=1: where the loop's time goes while the camera moves in.
        if (std::getenv("BENCH_GAME_PROFILE")) floor.Profile(drawn, 30, 110);
        if (round == 0) continue;  // the first round warms the app's caches too
        app.insert(app.end(), a.begin(), a.end());
        bare.insert(bare.end(), b.begin(), b.end());
        frames += drawn.size();
        for (const auto& list : drawn) draws += list.size();
    }
    const Stats a = Summarize(app), b = Summarize(bare);
    std::printf("game: the treasure chest, %dx%d headless, the camera moving in to the fox and its mats sliding in\n",
                WIDTH, HEIGHT);
    std::printf("  %zu frames over %d rounds, %.1f draws a frame\n", frames, ROUNDS, double(draws) / double(frames));
    std::printf("  app   frame: median %.3f ms, p99 %.3f ms\n", a.median, a.p99);
    std::printf("  floor frame: median %.3f ms, p99 %.3f ms\n", b.median, b.p99);
    std::printf("  app over the floor: median %.3f, p99 %.3f\n", a.median / b.median, a.p99 / b.p99);
    std::printf("game ratio %.3f\n", a.p99 / b.p99);
    engine::Runtime::Reset();
    engine::Runtime::SetDriver(nullptr);
    return 0;
}
