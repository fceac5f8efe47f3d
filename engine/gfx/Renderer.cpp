/*
 * Draws rectangles, pictures, nine-part sprites and text onto an SDL surface in software, either
 * at once or as recorded commands replayed later. While recording, a draw call becomes a hashed
 * command with bounds, stored by Record; Execute later sets target and clip and runs the matching
 * Do method. The Do methods draw from SDL copies cached by id or by a key of content and size and
 * stamped with the frame that used them; EndFrame drops old ones. Clip stack and render target are
 * shared state, so code that changes SDL's own has to restore them.
 */
#include "engine/gfx/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/gfx/Font.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/log/Log.h"

namespace engine {

// Null once the render texture is destroyed, which is how Evict knows that a target's copy is no
// longer wanted.
RenderTexture* FindLiveRenderTexture(std::uint64_t id);

namespace {

// A copy not drawn for this many frames is dropped (about three seconds at the app's rate).
constexpr std::uint64_t EVICT_AFTER_FRAMES = 240;
// Evict walks all the caches, so it runs on each thirtieth frame only. A copy last drawn in frame
// 100 is stale from frame 341 and goes at frame 360.
constexpr std::uint64_t EVICT_EVERY_FRAMES = 30;
// Pixels are converted to this layout when a copy is filled. FindSolid reads them back in it too,
// so opaque white is 0xFFFFFFFF there.
constexpr Uint32 FORMAT = SDL_PIXELFORMAT_ARGB8888;

// The renderer constructed last. A destructor clears it only for its own object, so destroying an
// older renderer leaves the newer one current.
Renderer* g_current = nullptr;

// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and a value above 1 gives 255
// instead of wrapping.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Edges are rounded, not the size, so neighbouring rectangles meet without gaps.
SDL_Rect Snap(const RectF& r) {
    // An x of 0.4 with a width of 10.4 snaps to 0 and 11, and a neighbour starting at 10.8 starts
    // at 11 too. A rectangle thinner than a pixel can come out 0 wide, so callers check the size.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Halves a picture with a 2 × 2 box, the first steps of a big reduction: the bilinear step
// after it then never skips source pixels.
std::vector<std::uint8_t> Halve(const std::uint8_t* src, int w, int h, std::size_t stride, int& outW, int& outH) {
    // An odd last column or row is left out: width 5 gives 2, read from columns 0 to 3. Width 1
    // stays 1, and the min calls below then read that one column twice.
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        const std::uint8_t* r0 = src + stride * std::min(h - 1, y * 2);
        const std::uint8_t* r1 = src + stride * std::min(h - 1, y * 2 + 1);
        std::uint8_t* d = &out[static_cast<std::size_t>(y) * outW * 4];
        for (int x = 0; x < outW; ++x) {
            const int x0 = std::min(w - 1, x * 2) * 4, x1 = std::min(w - 1, x * 2 + 1) * 4;
            // The added 2 rounds the average to nearest instead of down: a sum of 7 gives 9 / 4 =
            // 2.
            for (int c = 0; c < 4; ++c) d[x * 4 + c] = static_cast<std::uint8_t>((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
        }
    }
    return out;
}

// Mixes a value into a running hash (splitmix64's finaliser over the sum).
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    // The shifted terms make the result depend on the order of mixing, so swapping x and y of a
    // rectangle gives another hash.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}
std::uint64_t Bits(float f) {
    // The raw bits are hashed, so the smallest change of a value counts. 0.0 and -0.0 differ here
    // although they compare equal.
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
std::uint64_t Mix(std::uint64_t h, const RectF& r) { return Mix(Mix(Mix(Mix(h, Bits(r.x)), Bits(r.y)), Bits(r.w)), Bits(r.h)); }
std::uint64_t Mix(std::uint64_t h, Color c) { return Mix(Mix(Mix(Mix(h, Bits(c.r)), Bits(c.g)), Bits(c.b)), Bits(c.a)); }

RectF ToRect(const SDL_Rect& r) { return {float(r.x), float(r.y), float(r.w), float(r.h)}; }

// The part of `texture` a draw takes, in whole pixels inside the texture.
SDL_Rect SourceRect(const Texture& texture, const RectF& source) {
    // An empty source stands for the whole picture.
    SDL_Rect src = source.Empty() ? SDL_Rect{0, 0, texture.Width(), texture.Height()} : Snap(source);
    src.x = std::clamp(src.x, 0, texture.Width());
    src.y = std::clamp(src.y, 0, texture.Height());
    // A rectangle that starts past the edge ends up without size: x 120, w 20 in a picture 100
    // wide becomes x 100, w 0, which the callers skip.
    src.w = std::min(src.w, texture.Width() - src.x);
    src.h = std::min(src.h, texture.Height() - src.y);
    return src;
}

// Names one scaled copy, such as 7:2:0,0,64,64>32x32 for texture 7 at version 2. New pixels change
// the version and so the key; the copy under the old key is no longer found and ages out in Evict.
// ClipExact looks copies up by this key, so it must round the size as DoDrawTexture does.
std::string ScaledKey(const Texture& texture, const SDL_Rect& source, int w, int h) {
    return std::to_string(texture.Id()) + ":" + std::to_string(texture.Version()) + ":" + std::to_string(source.x) + "," +
           std::to_string(source.y) + "," + std::to_string(source.w) + "," + std::to_string(source.h) + ">" +
           std::to_string(w) + "x" + std::to_string(h);
}

// The box around a picture turned by `degrees` about `pivot` (from its top-left), with a pixel
// to spare for the smoothed edge.
RectF TurnedBounds(const RectF& r, float degrees, Vec2 pivot) {
    // The sign is turned because y goes down: in this formula a positive angle turns clockwise on
    // screen. It has to agree with the -rotation that DoDrawTexture hands to SDL.
    const float rad = -degrees * 3.14159265f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 origin{r.x + pivot.x, r.y + pivot.y};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.Right(), r.y}, Vec2{r.x, r.Bottom()}, Vec2{r.Right(), r.Bottom()}}) {
        const Vec2 d{corner.x - origin.x, corner.y - origin.y};
        const float x = origin.x + d.x * c - d.y * s, y = origin.y + d.x * s + d.y * c;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // A 10 × 10 square at 0, 0 turned by 45 degrees about its centre spans about -2.07 to 12.07;
    // this gives -4 to 14 on both axes.
    return {std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1) - std::floor(x0) + 2, std::ceil(y1) - std::floor(y0) + 2};
}

// The SDL name of the byte order of a texture's pixels.
Uint32 PixelFormatOf(const Texture& texture) {
    // Alpha is the fourth byte in either order, which the opacity scans in Upload and ScaledCopy
    // rely on.
    return texture.Order == Texture::PixelOrder::Bgra ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
}

// Both settings stay on the SDL texture until changed, so a draw from a cached copy has to set
// them again, even for plain white.
void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

}  // namespace

// Keeps a pointer to the surface without owning it, so the surface must outlive the renderer. If
// SDL gives no renderer, commands can still be recorded, but the methods that draw return early.
Renderer::Renderer(SDL_Surface* target) {
    _screen = target;
    _width = target->w;
    _height = target->h;
    _sdl = SDL_CreateSoftwareRenderer(target);
    if (!_sdl) Log::Error("Renderer: no software renderer: {}", SDL_GetError());
    g_current = this;
}

// The copies go first: SDL_DestroyRenderer frees the textures of its renderer, and destroying them
// after it would touch freed memory.
Renderer::~Renderer() {
    DropCopies();
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() { return g_current; }

// Forgets the cached SDL textures; later draws build them again. What was drawn into a render
// texture and not read back is lost with its copy.
void Renderer::DropCopies() {
    for (auto* map : {&_textures, &_targets})
        for (auto& [id, copy] : *map) SDL_DestroyTexture(copy.texture);
    // An entry may have no texture here, as ScaledCopy leaves one behind when it has only noted a
    // size.
    for (auto* map : {&_texts, &_sliced, &_scaled})
        for (auto& [key, copy] : *map)
            if (copy.texture) SDL_DestroyTexture(copy.texture);
    _scaled.clear();
    _textures.clear();
    // The running total covers _textures alone and must fall to zero together with it.
    _textureBytes = 0;
    _targets.clear();
    _texts.clear();
    _sliced.clear();
}

// The count goes up first, because copies used from here on are stamped with it. Clips left over
// from the last frame are dropped, and the clear becomes the first thing drawn or recorded.
void Renderer::BeginFrame(Color clear) {
    ++_frame;
    _clips.clear();
    if (_recording) {
        // Nothing reaches SDL while recording; this is only the target the next commands will
        // carry.
        _recordTarget = nullptr;
    } else {
        _renderTarget = nullptr;
        if (_sdl) SDL_SetRenderTarget(_sdl, nullptr);
        ApplyClip();
    }
    Clear(clear);
}

// Goes back to the screen, then prunes the caches: by age at intervals, by size whenever the
// full-size copies pass their budget.
void Renderer::EndFrame() {
    if (_recording)
        _recordTarget = nullptr;
    else if (_renderTarget)
        SetRenderTarget(nullptr);
    if (_frame % EVICT_EVERY_FRAMES == 0) Evict();
    if (_textureBytes > TextureCopyBudget) TrimTextures();
}

void Renderer::TrimTextures() {
    // Over budget (a long list scrolled fast): drop the copies drawn longest ago, never one
    // drawn in this frame.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;
    for (auto& [id, copy] : _textures)
        if (copy.lastFrame < _frame) byAge.emplace_back(copy.lastFrame, id);
    // The pairs sort by frame first and by id second, so the copies unused for longest come first.
    std::sort(byAge.begin(), byAge.end());
    for (auto& [last, id] : byAge) {
        // Stopping at three quarters leaves room, so the next upload does not start another trim
        // at once: a budget of 400 MiB is cut to 300 MiB or less. If the copies drawn in this
        // frame alone hold more, the total stays above that.
        if (_textureBytes <= TextureCopyBudget * 3 / 4) break;
        auto it = _textures.find(id);
        // Takes off exactly what Upload added for this copy; any other size would make the running
        // total drift.
        _textureBytes -= std::size_t(it->second.width) * it->second.height * 4;
        SDL_DestroyTexture(it->second.texture);
        _textures.erase(it);
    }
}

void Renderer::Evict() {
    const auto stale = [this](const Copy& c) { return c.lastFrame + EVICT_AFTER_FRAMES < _frame; };
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (stale(it->second)) {
            _textureBytes -= std::size_t(it->second.width) * it->second.height * 4;
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _targets.begin(); it != _targets.end();) {
        RenderTexture* live = FindLiveRenderTexture(it->first);
        // The copy may hold the only version of what a camera drew, so age alone does not drop it:
        // the render texture itself must be gone too.
        if (stale(it->second) && live == nullptr) {
            SDL_DestroyTexture(it->second.texture);
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
    // ScaledCopy asks only whether a copy was made in this frame or the one before, so older notes
    // are of no use.
    std::erase_if(_scaledMade, [this](const auto& entry) { return entry.second + 2 < _frame; });
    for (auto* map : {&_texts, &_sliced, &_scaled})
        for (auto it = map->begin(); it != map->end();) {
            if (stale(it->second)) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = map->erase(it);
            } else {
                ++it;
            }
        }
}

// Gives the full-size SDL copy of a texture, made on first use and refilled when the version
// differs. Null when the texture is empty or SDL cannot make the copy; the callers then draw
// nothing.
SDL_Texture* Renderer::Upload(Texture& texture) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) return TargetOf(*rt);
    if (texture.Width() == 0 || texture.Height() == 0 || !_sdl) return nullptr;
    Copy& copy = _textures[texture.Id()];
    copy.lastFrame = _frame;
    // An SDL texture cannot be resized, so a new size needs a new one. The old bytes leave the
    // total before the new ones are added below.
    if (copy.texture && (copy.width != texture.Width() || copy.height != texture.Height())) {
        _textureBytes -= std::size_t(copy.width) * copy.height * 4;
        SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
    }
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(_sdl, FORMAT, SDL_TEXTUREACCESS_STREAMING, texture.Width(), texture.Height());
        if (!copy.texture) {
            // The entry goes as well, so no copy without a texture stays in this map and the next
            // draw tries again.
            _textures.erase(texture.Id());
            return nullptr;
        }
        copy.width = texture.Width();
        copy.height = texture.Height();
        _textureBytes += std::size_t(copy.width) * copy.height * 4;
        copy.version = 0;
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    }
    if (copy.version != texture.Version()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(copy.texture, nullptr, &pixels, &pitch) == 0) {
            // A picture already in the screen's order (a video's) is a plain copy.
            SDL_ConvertPixels(texture.Width(), texture.Height(), PixelFormatOf(texture), texture.Pixels().data(),
                              texture.Width() * 4, FORMAT, pixels, pitch);
            SDL_UnlockTexture(copy.texture);
        }
        copy.version = texture.Version();
        // Opacity is worked out once per version, not per draw. KnownOpaque saves even that scan,
        // so it may be set only on a picture whose alpha is 255 throughout.
        copy.opaque = true;
        const auto& px = texture.Pixels();
        if (!texture.KnownOpaque)
            for (std::size_t i = 3; i < px.size(); i += 4)
                if (px[i] != 255) {
                    copy.opaque = false;
                    break;
                }
    }
    // The mode is chosen anew at each call, because the same opaque copy may be drawn solid now
    // and faded or turned next.
    SDL_SetTextureBlendMode(copy.texture, copy.opaque && _opaqueDraw ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.texture, texture.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return copy.texture;
}

// Gives the SDL texture behind a render texture, of the kind SDL can draw into. It is not counted
// in _textureBytes, and TrimTextures does not touch it.
SDL_Texture* Renderer::TargetOf(RenderTexture& target) {
    if (target.Width() == 0 || target.Height() == 0 || !_sdl) return nullptr;
    Copy& copy = _targets[target.Id()];
    copy.lastFrame = _frame;
    if (copy.texture && (copy.width != target.Width() || copy.height != target.Height())) {
        SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
    }
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(_sdl, FORMAT, SDL_TEXTUREACCESS_TARGET, target.Width(), target.Height());
        if (!copy.texture) {
            _targets.erase(target.Id());
            return nullptr;
        }
        copy.width = target.Width();
        copy.height = target.Height();
        copy.version = 0;
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    }
    if (copy.version != target.Version()) {
        // The pixels were written since the last draw into it: they win.
        _scratch.resize(static_cast<std::size_t>(target.Width()) * target.Height() * 4);
        // SDL_UpdateTexture expects the texture's own format, so the pixels are converted first,
        // into a buffer that is kept for reuse between calls.
        SDL_ConvertPixels(target.Width(), target.Height(), PixelFormatOf(target), target.Pixels().data(),
                          target.Width() * 4, FORMAT, _scratch.data(), target.Width() * 4);
        SDL_UpdateTexture(copy.texture, nullptr, _scratch.data(), target.Width() * 4);
        copy.version = target.Version();
        // The upload has replaced what a camera drew, so ReadBack has nothing to fetch until the
        // target is drawn into again.
        target._drawn = false;
    }
    SDL_SetTextureScaleMode(copy.texture, target.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return copy.texture;
}

// While recording, the target is only remembered for the commands to come; Execute calls this
// again when they run.
void Renderer::SetRenderTarget(RenderTexture* target) {
    if (_recording) {
        _recordTarget = target;
        return;
    }
    if (!_sdl) return;
    SDL_Texture* texture = target ? TargetOf(*target) : nullptr;
    // Without a copy SDL is given null, which means the screen, and _renderTarget is set to match.
    if (target && !texture) target = nullptr;
    _renderTarget = target;
    SDL_SetRenderTarget(_sdl, texture);
    // Set as soon as the target is selected, before anything is drawn, so ReadBack may also fetch
    // pixels that no draw has changed.
    if (target) target->_drawn = true;
    // SDL's clip changes along with its target, so ours has to be set again.
    ApplyClip();
}

// Does nothing when the target was not selected since the last read. Recorded commands mark it
// only when they are executed, so a call before that leaves the older pixels in place.
void Renderer::ReadBack(RenderTexture& target) {
    if (!_sdl || !target._drawn) return;
    SDL_Texture* texture = TargetOf(target);
    if (!texture) return;
    // The current target is put back afterwards, so this can be called in the middle of drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
    SDL_SetRenderTarget(_sdl, texture);
    SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, target.PixelData(), target.Width() * 4);
    SDL_SetRenderTarget(_sdl, previous);
    ApplyClip();
    target._drawn = false;
}

void Renderer::Clear(Color color) {
    if (_recording) {
        DrawCommand c;
        c.Op = DrawOp::Clear;
        c.Tint = color;
        const RectF whole = _recordTarget ? RectF(0, 0, float(_recordTarget->Width()), float(_recordTarget->Height()))
                                          : RectF(0, 0, float(_width), float(_height));
        // The leading number keeps kinds of command apart: 1 for a clear, 2 for a fill, 3 for a
        // picture, 4 for a sliced sprite, 5 for text. A clear and a fill of the same colour and
        // area therefore do not share a hash.
        c.Hash = Mix(Mix(1, color), whole);
        Record(std::move(c), whole);
        return;
    }
    DoClear(color);
}

void Renderer::DoClear(Color color) {
    if (!_sdl) return;
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    // Clearing ignores the clip, as a clear should.
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_RenderClear(_sdl);
    ApplyClip();
}

void Renderer::FillRect(const RectF& rect, Color color) {
    if (_recording) {
        if (color.a <= 0) return;
        DrawCommand c;
        c.Op = DrawOp::Fill;
        c.Destination = rect;
        c.Tint = color;
        c.Hash = Mix(Mix(2, color), rect);
        // The hash takes the exact rectangle, the bounds the snapped one, since those are the
        // pixels the fill will touch.
        Record(std::move(c), ToRect(Snap(rect)));
        return;
    }
    DoFillRect(rect, color);
}

void Renderer::DoFillRect(const RectF& rect, Color color) {
    if (!_sdl || color.a <= 0) return;
    SDL_Rect r = Snap(rect);
    if (r.w <= 0 || r.h <= 0) return;
    // A solid colour gives the same pixels with or without blending, and overwriting is cheaper.
    SDL_SetRenderDrawBlendMode(_sdl, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_sdl, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRect(_sdl, &r);
}

// Gives the source part at exactly w by h, scaled once on the CPU and afterwards drawn unscaled.
// Null means the caller has to scale the full picture itself: with _sizeChanging set when the copy
// was put off, without it when making the copy failed.
SDL_Texture* Renderer::ScaledCopy(Texture& texture, const SDL_Rect& source, int w, int h) {
    const std::string key = ScaledKey(texture, source, w, h);
    Copy& copy = _scaled[key];
    // The entry is stamped even when no copy is made, so the next frame can see that this size was
    // asked for before and has held.
    const bool steady = copy.lastFrame + 1 == _frame;
    copy.lastFrame = _frame;
    if (copy.texture) {
        // A see-through tint needs blending even on an opaque picture.
        SDL_SetTextureBlendMode(copy.texture, copy.opaque && _opaqueDraw ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return copy.texture;
    }
    // A size seen for the first time is made at once, unless this picture got a copy at another
    // size a moment ago: then its size is being animated, and the full picture serves better.
    auto made = _scaledMade.find(texture.Id());
    // Say a copy of width 200 is made in frame 10. Width 202 in frame 11 counts as animated, and
    // the caller uploads the full picture. Width 204 in frame 12 is put off because that upload
    // exists. Width 204 again in frame 13 is steady, and its copy is made.
    const bool animated = made != _scaledMade.end() && made->second + 1 >= _frame;
    if (!steady && (animated || _textures.count(texture.Id()))) {
        _sizeChanging = true;
        return nullptr;
    }
    _scaledMade[texture.Id()] = _frame;
    // Scaled once from the readable pixels: the full-size picture never needs a copy of its own
    // in the renderer while it is only shown smaller.
    const std::size_t stride = static_cast<std::size_t>(texture.Width()) * 4;
    // Starting at the source's corner, with the surface below limited to its size, keeps the
    // smoothing from mixing in neighbouring parts of the picture.
    const std::uint8_t* origin = texture.Pixels().data() + stride * source.y + std::size_t(source.x) * 4;
    std::vector<std::uint8_t> reduced;
    int sw = source.w, sh = source.h;
    std::size_t sstride = stride;
    const bool smooth = texture.Filter != FilterMode::Point;
    // Halves while both sides are at least twice the goal. From 1000 × 800 to 120 × 100 the steps
    // are 500 × 400, 250 × 200 and 125 × 100, and the stretch does the rest.
    while (smooth && sw >= w * 2 && sh >= h * 2) {
        int hw = 0, hh = 0;
        // Halve reads the previous buffer through origin and returns a new one before the old is
        // released, so origin may be moved only after this assignment.
        reduced = Halve(origin, sw, sh, sstride, hw, hh);
        origin = reduced.data();
        sw = hw, sh = hh, sstride = std::size_t(hw) * 4;
    }
    // The surface borrows these pixels and does not free them, so they must stay in place until it
    // is freed below. The cast is needed for SDL's signature; the surface is only read from.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(origin), sw, sh, 32, static_cast<int>(sstride),
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = from && to;
    // Stretching does not care which byte is which, so the RGBA bytes pass as ARGB ones here
    // and are put in order below.
    if (ok) ok = (smooth ? SDL_SoftStretchLinear(from, nullptr, to, nullptr) : SDL_SoftStretch(from, nullptr, to, nullptr)) == 0;
    if (ok) {
        _scratch.resize(std::size_t(w) * h * 4);
        bool opaque = true;
        for (int y = 0; y < h && opaque; ++y) {
            // Rows are found by pitch, as SDL may pad them. The stretch left the byte order alone,
            // so alpha is still the fourth byte; the first see-through pixel ends both loops.
            const auto* row = static_cast<const std::uint8_t*>(to->pixels) + std::size_t(y) * to->pitch;
            for (int x = 0; x < w; ++x)
                if (row[x * 4 + 3] != 255) {
                    opaque = false;
                    break;
                }
        }
        SDL_ConvertPixels(w, h, PixelFormatOf(texture), to->pixels, to->pitch, FORMAT, _scratch.data(), w * 4);
        // Static, because this copy is filled once: other pixels or another size come under
        // another key.
        copy.texture = SDL_CreateTexture(_sdl, FORMAT, SDL_TEXTUREACCESS_STATIC, w, h);
        if (copy.texture) {
            SDL_UpdateTexture(copy.texture, nullptr, _scratch.data(), w * 4);
            copy.width = w;
            copy.height = h;
            // An opaque picture is copied, not blended: the cheapest draw there is.
            copy.opaque = opaque;
            SDL_SetTextureBlendMode(copy.texture, opaque && _opaqueDraw ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    // Null if a step failed. The entry stays, so the same size in the next frame counts as steady
    // and is tried again.
    return copy.texture;
}

void Renderer::DrawTexture(Texture& texture, const RectF& source, const RectF& destination, Color tint, float rotation,
                           Vec2 pivot, bool flipX, bool flipY) {
    if (!_recording) {
        DoDrawTexture(texture, source, destination, tint, rotation, pivot, flipX, flipY);
        return;
    }
    if (tint.a <= 0 || destination.Empty()) return;
    const SDL_Rect src = SourceRect(texture, source);
    if (src.w <= 0 || src.h <= 0) return;
    DrawCommand c;
    c.Op = DrawOp::Texture;
    // A plain pointer is kept, so the texture must live until the list has been executed.
    c.Picture = &texture;
    c.Source = source;
    c.Destination = destination;
    c.Tint = tint;
    c.Rotation = rotation;
    c.Pivot = pivot;
    c.FlipX = flipX;
    c.FlipY = flipY;
    // The version is part of the hash, so new pixels change it although texture and place are the
    // same. The clamped source is used, so two sources cut to the same pixels hash alike.
    std::uint64_t h = Mix(Mix(Mix(3, texture.Id()), texture.Version()), ToRect(src));
    h = Mix(Mix(Mix(h, destination), tint), Bits(rotation));
    c.Hash = Mix(Mix(Mix(h, Bits(pivot.x)), Bits(pivot.y)), (flipX ? 1 : 0) | (flipY ? 2 : 0));
    RectF bounds;
    if (rotation == 0 && !flipX && !flipY) {
        // What the scaled path may cover: its size comes from the unrounded one.
        const SDL_Rect dst = Snap(destination);
        bounds = ToRect(dst);
        if (!texture.Streaming) {
            // At x 0.6 and width 10.6 the edges snap to 1 and 11, which is 10 wide, but the scaled
            // copy is drawn 11 wide. The larger size keeps that last column inside the bounds.
            bounds.w = std::max(bounds.w, std::round(destination.w));
            bounds.h = std::max(bounds.h, std::round(destination.h));
        }
    } else {
        bounds = TurnedBounds(destination, rotation, pivot);
    }
    Record(std::move(c), bounds);
}

// Picks the way to draw: an unscaled or streaming picture from its full copy, a scaled one from a
// copy of that size, one changing size by nearest sampling, and a turned or flipped one through
// SDL's rotating copy.
void Renderer::DoDrawTexture(Texture& texture, const RectF& source, const RectF& destination, Color tint, float rotation,
                             Vec2 pivot, bool flipX, bool flipY) {
    if (tint.a <= 0 || destination.Empty() || !_sdl) return;
    const SDL_Rect src = SourceRect(texture, source);
    if (src.w <= 0 || src.h <= 0) return;
    // A turned picture leaves clear corners around it, which must blend.
    _opaqueDraw = tint.a >= 1 && rotation == 0 && !flipX && !flipY;
    // ScaledCopy and Upload choose the blend mode by _opaqueDraw, so it has to be set before
    // either is called.
    if (rotation == 0 && !flipX && !flipY) {
        SDL_Rect dst = Snap(destination);
        if (dst.w <= 0 || dst.h <= 0) return;
        // Quick reject against the clip: scaled blits are the dearest thing we do.
        if (!_clips.empty() && !RectF(float(dst.x), float(dst.y), float(dst.w), float(dst.h)).Overlaps(_clips.back())) return;
        const bool scaled = dst.w != src.w || dst.h != src.h;
        // Render textures are left out because what a camera drew is not in their readable pixels,
        // and streaming pictures because each new version would need a scaled copy of its own.
        if (scaled && !texture.Streaming && !dynamic_cast<RenderTexture*>(&texture)) {
            // The size from the unrounded one, so a picture gliding by a fraction of a pixel
            // keeps one size (rounding its edges would make it flicker between two).
            SDL_Rect at{dst.x, dst.y, static_cast<int>(std::lround(destination.w)), static_cast<int>(std::lround(destination.h))};
            // Cleared beforehand, since ScaledCopy sets it but does not reset it.
            _sizeChanging = false;
            if (SDL_Texture* small = ScaledCopy(texture, src, at.w, at.h)) {
                Tint(small, tint);
                SDL_RenderCopy(_sdl, small, nullptr, &at);
                return;
            }
            // Scaled on the fly for now; the copy at this size comes with a later frame.
            _provisional.push_back(ToRect(dst));
        }
        SDL_Texture* copy = Upload(texture);
        if (!copy) return;
        Tint(copy, tint);
        // A picture whose size changes from frame to frame (a camera zooming in) is scaled the
        // quick way: smoothing a whole screen of it each frame costs several frames' time, and
        // the frame after it holds still draws it smooth again.
        const bool quick = scaled && _sizeChanging;
        _sizeChanging = false;
        if (quick) {
            const Copy& made = _textures[texture.Id()];
            // BlitNearest applies no tint, so it is tried only when each channel comes to 255. If
            // it declines, SDL draws with nearest sampling instead, and the next Upload sets the
            // scale mode back to the picture's own.
            const bool plain = Byte(tint.r) == 255 && Byte(tint.g) == 255 && Byte(tint.b) == 255 && Byte(tint.a) == 255;
            if (plain && BlitNearest(texture, src, dst, !(made.opaque && _opaqueDraw))) return;
            SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
        }
        SDL_RenderCopy(_sdl, copy, &src, &dst);
        return;
    }
    SDL_Texture* copy = Upload(texture);
    if (!copy) return;
    Tint(copy, tint);
    // Unlike the upright path, this one keeps fractions of a pixel; the margin in TurnedBounds
    // allows for them.
    SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
    SDL_FPoint center{pivot.x, pivot.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on screen; our angles turn counter-clockwise.
    SDL_RenderCopyExF(_sdl, copy, &src, &dst, -rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawSliced(const Sprite& sprite, const RectF& destination, float borderScale, Color tint) {
    if (!_recording) {
        DoDrawSliced(sprite, destination, borderScale, tint);
        return;
    }
    if (!sprite.Texture || tint.a <= 0) return;
    DrawCommand c;
    c.Op = DrawOp::Sliced;
    c.Shape = sprite;
    c.Destination = destination;
    c.BorderScale = borderScale;
    c.Tint = tint;
    const SpriteBorder& b = sprite.Border;
    // Source rectangle and borders are hashed along with the texture, as a change in either can
    // change the shape with the same picture and place.
    std::uint64_t h = Mix(Mix(Mix(4, sprite.Texture->Id()), sprite.Texture->Version()), sprite.Rect);
    h = Mix(h, RectF(b.Left, b.Top, b.Right, b.Bottom));
    c.Hash = Mix(Mix(Mix(h, destination), Bits(borderScale)), tint);
    Record(std::move(c), ToRect(Snap(destination)));
}

// Stretches a sprite in nine parts: the corners keep the scaled border size, the sides stretch one
// way and the middle both ways. The composed shape is stored untinted, so showing it in another
// colour needs no new copy.
void Renderer::DoDrawSliced(const Sprite& sprite, const RectF& destination, float borderScale, Color tint) {
    if (!sprite.Texture || tint.a <= 0 || !_sdl) return;
    const SDL_Rect dst = Snap(destination);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!_clips.empty() && !RectF(float(dst.x), float(dst.y), float(dst.w), float(dst.h)).Overlaps(_clips.back())) return;
    Texture& texture = *sprite.Texture;
    // The shape at this size is composed once and then drawn with a single unscaled copy.
    const std::string key = std::to_string(texture.Id()) + ":" + std::to_string(texture.Version()) + ":" +
                            std::to_string(dst.w) + "x" + std::to_string(dst.h) + ":" +
                            std::to_string(static_cast<int>(borderScale * 1000)) + ":" +
                            std::to_string(static_cast<int>(sprite.Rect.x)) + "," + std::to_string(static_cast<int>(sprite.Rect.y));
    Copy& copy = _sliced[key];
    copy.lastFrame = _frame;
    if (!copy.texture) {
        SDL_Texture* source = Upload(texture);
        copy.texture = SDL_CreateTexture(_sdl, FORMAT, SDL_TEXTUREACCESS_TARGET, dst.w, dst.h);
        // Either one may be missing. The entry is removed so that a copy without a texture is not
        // left behind, and the next draw tries again.
        if (!source || !copy.texture) {
            if (copy.texture) SDL_DestroyTexture(copy.texture);
            _sliced.erase(key);
            return;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
        SDL_SetRenderTarget(_sdl, copy.texture);
        // The clip in force is meant for the previous target and would cut into the shape.
        SDL_RenderSetClipRect(_sdl, nullptr);
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_sdl, 255, 255, 255, 0);
        SDL_RenderClear(_sdl);
        // The parts are copied, not blended, so the alpha of the sprite's edges reaches the copy
        // unchanged. The white tint undoes what an earlier draw of this texture may have left.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        Tint(source, {1, 1, 1, 1});
        const RectF s = sprite.Rect.Empty() ? RectF(0, 0, float(texture.Width()), float(texture.Height())) : sprite.Rect;
        const SpriteBorder& b = sprite.Border;
        float l = b.Left * borderScale, r = b.Right * borderScale, t = b.Top * borderScale, bo = b.Bottom * borderScale;
        // Borders that would overlap shrink together, so a short pill stays round.
        const float fitX = (l + r) > dst.w ? dst.w / (l + r) : 1.0f;
        // With top and bottom at 20 and a height of 30 the factor is 30 / 40 = 0.75: each becomes
        // 15 and the middle row has no height, so its cells are skipped below.
        const float fitY = (t + bo) > dst.h ? dst.h / (t + bo) : 1.0f;
        l *= fitX, r *= fitX, t *= fitY, bo *= fitY;
        // The source lines use the borders as they are, the target lines the scaled and fitted
        // ones. Cell n lies between lines n and n + 1 in both.
        const float sx[4] = {s.x, s.x + b.Left, s.x + s.w - b.Right, s.x + s.w};
        const float sy[4] = {s.y, s.y + b.Top, s.y + s.h - b.Bottom, s.y + s.h};
        const float dx[4] = {0, l, dst.w - r, float(dst.w)};
        const float dy[4] = {0, t, dst.h - bo, float(dst.h)};
        SDL_Rect middle{0, 0, 0, 0};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect sr = Snap({sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]});
                SDL_Rect dr = Snap({dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
                if (sr.w <= 0 || sr.h <= 0 || dr.w <= 0 || dr.h <= 0) continue;
                SDL_RenderCopy(_sdl, source, &sr, &dr);
                if (row == 1 && col == 1) middle = dr;
            }
        // FindSolid reads the current render target, so it must run before the previous one is set
        // again.
        if (middle.w > 0 && middle.h > 0) FindSolid(dst.w, dst.h, middle, copy);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(_sdl, previous);
        // The clip was lifted for composing and has to be in force again before the shape is
        // drawn.
        ApplyClip();
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    }
    Tint(copy.texture, tint);
    // The fills below overwrite what is beneath, so a see-through tint needs the whole copy
    // blended.
    if (!copy.solid || Byte(tint.a) < 255) {
        SDL_RenderCopy(_sdl, copy.texture, nullptr, &dst);
        return;
    }
    // Blending costs a pass over every pixel drawn: the solid part of the shape is filled with
    // the pixels blending would give it (white times the tint), and only the corners and the
    // outer edges are blended.
    const int w = dst.w, h = dst.h;
    const int l = copy.left, r = copy.right, t = copy.top, b = copy.bottom;
    const int el = copy.edgeLeft, er = copy.edgeRight, et = copy.edgeTop, eb = copy.edgeBottom;
    // These eight parts and the three filled ones tile the shape without gap or overlap. For 100 ×
    // 40 with 10-pixel corners and edges solid to the rim, the four side strips are empty and only
    // 400 of 4000 pixels are blended.
    const SDL_Rect blended[8] = {{0, 0, l, t},     {r, 0, w - r, t},     {0, b, l, h - b},     {r, b, w - r, h - b},
                                 {l, 0, r - l, et}, {l, eb, r - l, h - eb}, {0, t, el, b - t}, {er, t, w - er, b - t}};
    for (const SDL_Rect& part : blended) {
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_Rect at{dst.x + part.x, dst.y + part.y, part.w, part.h};
        SDL_RenderCopy(_sdl, copy.texture, &part, &at);
    }
    // The middle column between its solid edges, then the bands to the left and right of it.
    const SDL_Rect filled[3] = {{l, et, r - l, eb - et}, {el, t, l - el, b - t}, {r, t, er - r, b - t}};
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, Byte(tint.r), Byte(tint.g), Byte(tint.b), 255);
    for (const SDL_Rect& part : filled) {
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_Rect at{dst.x + part.x, dst.y + part.y, part.w, part.h};
        SDL_RenderFillRect(_sdl, &at);
    }
}

// Looks for a cross of opaque white in the finished shape: the middle column and the middle row of
// cells, each reaching outwards to its first solid pixel. An early return leaves solid false, and
// the shape is then blended whole.
void Renderer::FindSolid(int w, int h, const SDL_Rect& middle, Copy& copy) {
    copy.solid = false;
    std::vector<Uint32> px(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(_sdl, nullptr, FORMAT, px.data(), w * 4) != 0) return;
    // White, as the sliced sprites of shapes are: white times the tint is the tint itself,
    // whichever way the blitter rounds.
    constexpr Uint32 WHITE = 0xFFFFFFFFu;
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; };
    // The centre is tested first, as a cheap way out for sprites that are not white inside.
    const int xm = middle.x + middle.w / 2, ym = middle.y + middle.h / 2;
    if (at(xm, ym) != WHITE) return;
    // From each edge inwards along the middle row and column, the first solid pixel.
    int el = 0, er = w, et = 0, eb = h;
    while (el < middle.x && at(el, ym) != WHITE) ++el;
    while (er > middle.x + middle.w && at(er - 1, ym) != WHITE) --er;
    while (et < middle.y && at(xm, et) != WHITE) ++et;
    while (eb > middle.y + middle.h && at(xm, eb - 1) != WHITE) --eb;
    const int l = middle.x, r = middle.x + middle.w, t = middle.y, b = middle.y + middle.h;
    // The search above followed a single row and column. Both bands are now checked in full,
    // because the fill would paint over a pixel that is not white.
    for (int y = t; y < b; ++y)
        for (int x = el; x < er; ++x)
            if (at(x, y) != WHITE) return;
    for (int y = et; y < eb; ++y)
        for (int x = l; x < r; ++x)
            if (at(x, y) != WHITE) return;
    copy.left = l, copy.right = r, copy.top = t, copy.bottom = b;
    copy.edgeLeft = el, copy.edgeRight = er, copy.edgeTop = et, copy.edgeBottom = eb;
    copy.solid = true;
}

// Places the text's block in the rectangle and rounds its corner to whole pixels. DrawText takes
// its bounds from here and DoDrawText its position, so the two agree. An empty result means there
// is nothing to draw.
RectF Renderer::TextBlock(const std::string& text, int pixelSize, bool bold, bool wrap, float lineSpacing, HAlign h,
                          VAlign v, const RectF& rect) const {
    // A width of 99.6 wraps at 100. The least passed on is 1, because 0 would tell Layout not to
    // wrap at all.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.w + 0.5f))) : 0;
    const TextLayout& layout = Fonts::Layout(text, pixelSize, bold, wrapWidth, lineSpacing);
    if (layout.Lines.empty() || layout.Width <= 0) return {};
    float x = rect.x, y = rect.y;
    // Text 80 wide in a rectangle of 200 moves 60 to the right. Text wider than the rectangle gets
    // a negative shift and sticks out equally on both sides.
    if (h == HAlign::Center) x += (rect.w - layout.Width) / 2;
    if (h == HAlign::Right) x += rect.w - layout.Width;
    if (v == VAlign::Middle) y += (rect.h - layout.Height) / 2;
    if (v == VAlign::Bottom) y += rect.h - layout.Height;
    return {float(std::lround(x)), float(std::lround(y)), float(layout.Width), float(layout.Height)};
}

void Renderer::DrawText(const std::string& text, int pixelSize, bool bold, bool wrap, float lineSpacing, HAlign h,
                        VAlign v, const RectF& rect, Color color) {
    if (!_recording) {
        DoDrawText(text, pixelSize, bold, wrap, lineSpacing, h, v, rect, color);
        return;
    }
    if (text.empty() || color.a <= 0 || pixelSize <= 0) return;
    const RectF block = TextBlock(text, pixelSize, bold, wrap, lineSpacing, h, v, rect);
    if (block.Empty()) return;
    DrawCommand c;
    c.Op = DrawOp::Text;
    // The text is copied, so the caller's string may change before the list is executed.
    c.String = text;
    c.PixelSize = pixelSize;
    c.Bold = bold;
    c.Wrap = wrap;
    c.LineSpacing = lineSpacing;
    c.H = h;
    c.V = v;
    c.Destination = rect;
    c.Tint = color;
    std::uint64_t hash = Mix(Mix(Mix(5, std::hash<std::string>{}(text)), pixelSize), (bold ? 1 : 0) | (wrap ? 2 : 0));
    // The two alignments go in as one number, the horizontal one times three plus the vertical
    // one.
    hash = Mix(Mix(Mix(Mix(hash, Bits(lineSpacing)), static_cast<int>(h) * 3 + static_cast<int>(v)), rect), color);
    c.Hash = hash;
    Record(std::move(c), block);
}

// Draws the block from a cached copy of its finished lines. Vertical alignment only moves the
// block and alpha only fades it, so neither is part of the key; horizontal alignment is, as it
// shifts the lines against each other.
void Renderer::DoDrawText(const std::string& text, int pixelSize, bool bold, bool wrap, float lineSpacing, HAlign h,
                          VAlign v, const RectF& rect, Color color) {
    if (text.empty() || color.a <= 0 || !_sdl || pixelSize <= 0) return;
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.w + 0.5f))) : 0;
    const TextLayout& layout = Fonts::Layout(text, pixelSize, bold, wrapWidth, lineSpacing);
    const RectF block = TextBlock(text, pixelSize, bold, wrap, lineSpacing, h, v, rect);
    if (block.Empty()) return;
    SDL_Rect dst{static_cast<int>(block.x), static_cast<int>(block.y), layout.Width, layout.Height};
    if (!_clips.empty() && !block.Overlaps(_clips.back())) return;

    // Glyphs are made in their colour (a see-through colour only fades the copy): tinting a
    // white copy at every draw takes SDL's slow blending path for every pixel of every title.
    const Uint8 r = Byte(color.r), g = Byte(color.g), b = Byte(color.b);
    // The text stands last in the key, so nothing written in it can pass for one of the fields
    // before it.
    const std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + ":" +
                            std::to_string(static_cast<int>(lineSpacing * 100)) + ":" + std::to_string(static_cast<int>(h)) +
                            ":" + std::to_string((r << 16) | (g << 8) | b) + ":" + text;
    Copy& copy = _texts[key];
    copy.lastFrame = _frame;
    if (!copy.texture) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, layout.Width, layout.Height, 32, FORMAT);
        TTF_Font* font = Fonts::Get(pixelSize, bold);
        if (!block || !font) {
            if (block) SDL_FreeSurface(block);
            _texts.erase(key);
            return;
        }
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, r, g, b, 0));
        for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
            // An empty line draws nothing but keeps its height, since the position below comes
            // from the line's index.
            if (layout.Lines[i].empty()) continue;
            SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.Lines[i].c_str(), SDL_Color{r, g, b, 255});
            if (!line) continue;
            int lx = 0;
            if (h == HAlign::Center) lx = (layout.Width - layout.LineWidths[i]) / 2;
            if (h == HAlign::Right) lx = layout.Width - layout.LineWidths[i];
            SDL_Rect at{lx, static_cast<int>(i) * layout.LineHeight, line->w, line->h};
            // Copies the line's pixels, alpha included, instead of blending them with the block.
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(line, nullptr, block, &at);
            SDL_FreeSurface(line);
        }
        // The texture gets its own copy of the pixels, so the surface can be freed right after,
        // whether or not this worked.
        copy.texture = SDL_CreateTextureFromSurface(_sdl, block);
        copy.width = block->w;
        copy.height = block->h;
        SDL_FreeSurface(block);
        if (!copy.texture) {
            _texts.erase(key);
            return;
        }
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    }
    Tint(copy.texture, {1, 1, 1, color.a});
    dst.w = copy.width;
    dst.h = copy.height;
    SDL_RenderCopy(_sdl, copy.texture, nullptr, &dst);
}

// Each entry is already cut by those below it, so the last one alone is the clip in force. While
// recording, SDL is left alone and Record stores the clip with the command.
void Renderer::PushClip(const RectF& rect) {
    _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
    if (!_recording) ApplyClip();
}

// Brings back the enclosing clip as it was. A pop on an empty stack takes nothing off.
void Renderer::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    if (!_recording) ApplyClip();
}

// From here until EndRecording the draw methods add commands instead of drawing. Commands left
// from an earlier recording are dropped.
void Renderer::BeginRecording() {
    _recording = true;
    _recordTarget = nullptr;
    _recorded.clear();
}

// Hands the list over and resets clips and target, so none of them carries over into the drawing
// that follows.
DrawList Renderer::EndRecording() {
    _recording = false;
    _recordTarget = nullptr;
    _clips.clear();
    return std::move(_recorded);
}

// Ties a command to the target and clip in force and cuts its bounds to both. Commands stay in the
// order of the calls, which decides what covers what.
void Renderer::Record(DrawCommand command, const RectF& bounds) {
    command.Target = _recordTarget;
    command.HasClip = !_clips.empty();
    if (command.HasClip) command.Clip = _clips.back();
    command.Bounds = command.HasClip ? bounds.Intersect(command.Clip) : bounds;
    const RectF whole = _recordTarget ? RectF(0, 0, float(_recordTarget->Width()), float(_recordTarget->Height()))
                                      : RectF(0, 0, float(_width), float(_height));
    command.Bounds = command.Bounds.Intersect(whole);
    // Nothing of it can show: it draws nothing, now or when executed.
    if (command.Bounds.Empty()) return;
    // Target and clip join the hash, so the same draw under another clip counts as a different
    // command. The screen goes in as 0.
    std::uint64_t h = Mix(command.Hash, _recordTarget ? _recordTarget->Id() : 0);
    if (command.HasClip) h = Mix(h, command.Clip);
    command.Hash = h;
    _recorded.push_back(std::move(command));
}

// Runs one recorded command, cut to the region if one is given. Call it after EndRecording,
// because SetRenderTarget only remembers the target while recording, and call EndExecute after the
// last command.
void Renderer::Execute(const DrawCommand& c, const RectF* region) {
    if (!_sdl) return;
    if (_renderTarget != c.Target) SetRenderTarget(c.Target);
    _clips.clear();
    if (c.HasClip) _clips.push_back(c.Clip);
    // The stack is rebuilt for each command. Pictures, shapes and text are tested against its last
    // entry, so those outside the region are skipped early.
    if (region) _clips.push_back(_clips.empty() ? *region : _clips.back().Intersect(*region));
    ApplyClip();
    switch (c.Op) {
        case DrawOp::Clear:
            // A clear of the whole target, cut to the region being drawn again.
            if (region) {
                // SDL_RenderClear would ignore the clip and wipe pixels outside the region, so a
                // fill without blending does the same work within it.
                SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_sdl, Byte(c.Tint.r), Byte(c.Tint.g), Byte(c.Tint.b), Byte(c.Tint.a));
                const SDL_Rect r = Snap(_clips.back());
                SDL_RenderFillRect(_sdl, &r);
            } else {
                DoClear(c.Tint);
            }
            break;
        case DrawOp::Fill: DoFillRect(c.Destination, c.Tint); break;
        case DrawOp::Texture:
            DoDrawTexture(*c.Picture, c.Source, c.Destination, c.Tint, c.Rotation, c.Pivot, c.FlipX, c.FlipY);
            break;
        case DrawOp::Sliced: DoDrawSliced(c.Shape, c.Destination, c.BorderScale, c.Tint); break;
        case DrawOp::Text:
            DoDrawText(c.String, c.PixelSize, c.Bold, c.Wrap, c.LineSpacing, c.H, c.V, c.Destination, c.Tint);
            break;
    }
}

// Later drawing goes to the screen without a clip, whatever the last command used.
void Renderer::EndExecute() {
    if (_renderTarget) SetRenderTarget(nullptr);
    _clips.clear();
    ApplyClip();
}

// Tells whether the command gives the same pixels through a smaller clip as when drawn whole.
// Fills, shapes, text and unscaled pictures count as exact; turned, flipped and freshly scaled
// pictures do not.
bool Renderer::ClipExact(const DrawCommand& c) const {
    if (c.Op != DrawOp::Texture) return true;
    if (c.Rotation != 0 || c.FlipX || c.FlipY) return false;
    const SDL_Rect src = SourceRect(*c.Picture, c.Source);
    const SDL_Rect dst = Snap(c.Destination);
    if (dst.w == src.w && dst.h == src.h) return true;
    if (c.Picture->Streaming || dynamic_cast<const RenderTexture*>(c.Picture)) return false;
    // Exact once its copy at the size shown exists: that is drawn unscaled.
    const int w = static_cast<int>(std::lround(c.Destination.w)), h = static_cast<int>(std::lround(c.Destination.h));
    auto it = _scaled.find(ScaledKey(*c.Picture, src, w, h));
    // Finding the entry is not enough, since it may only note a size whose copy was put off.
    return it != _scaled.end() && it->second.texture;
}

// Tells whether the command hides everything beneath it within the region. It answers for the
// screen only, and says false whenever see-through pixels are possible.
bool Renderer::Covers(const DrawCommand& c, const RectF& region) const {
    if (c.Target || !c.Bounds.Contains(region)) return false;
    // A clear replaces what was there, whatever its alpha.
    if (c.Op == DrawOp::Clear) return true;
    if (c.Tint.a < 1) return false;
    if (c.Op == DrawOp::Fill) return true;
    // The pixels are not scanned here, so a picture not marked as opaque counts as see-through
    // even if it is solid.
    if (c.Op != DrawOp::Texture || !c.Picture || !c.Picture->KnownOpaque) return false;
    if (c.Rotation != 0 || c.FlipX || c.FlipY) return false;
    // The whole picture, drawn over the snapped destination; the bounds may reach a pixel past
    // that on a scaled draw, so the region must lie inside the destination itself.
    const SDL_Rect src = SourceRect(*c.Picture, c.Source);
    if (src.x != 0 || src.y != 0 || src.w != c.Picture->Width() || src.h != c.Picture->Height()) return false;
    return ToRect(Snap(c.Destination)).Contains(region);
}

// Returns the places scaled on the fly since the last call and empties the list, so each is handed
// over once.
std::vector<RectF> Renderer::TakeProvisional() { return std::exchange(_provisional, {}); }

// True means the draw is dealt with, even if none of it was visible; false means none of the
// picture was drawn and the caller has to use SDL.
bool Renderer::BlitNearest(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, bool blend) {
    // Straight into the screen's pixels; SDL's own scaled copy converts every pixel on the way
    // between formats (and blends through a scratch copy), which for a picture filling the
    // screen costs more than the whole frame.
    if (_renderTarget || !_screen || _screen->format->format != SDL_PIXELFORMAT_RGB888) return false;
    const auto& pixels = texture.Pixels();
    const int tw = texture.Width();
    // The loops below read through raw pointers, so the buffer must hold all the rows the
    // texture's size promises.
    if (pixels.size() < std::size_t(tw) * texture.Height() * 4 || dst.w <= 0 || dst.h <= 0) return false;
    SDL_Rect area{0, 0, _screen->w, _screen->h};
    if (!_clips.empty()) {
        const SDL_Rect clip = Snap(_clips.back());
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_Rect part;
    if (!SDL_IntersectRect(&area, &dst, &part)) return true;
    // What SDL has queued goes first, so the order of the draws holds.
    SDL_RenderFlush(_sdl);
    if (SDL_MUSTLOCK(_screen) && SDL_LockSurface(_screen) != 0) return false;
    // Each pixel samples the picture at its centre.
    std::vector<int> columns(std::size_t(part.w));
    for (int x = 0; x < part.w; ++x) {
        // Counted from the whole destination, not the visible part, so a clipped draw picks the
        // same pixels as a full one. With 200 source pixels on 100, pixel 0 takes 1 × 200 / 200 =
        // 1 and pixel 1 takes 3.
        const long long sx = src.x + ((2LL * (part.x + x - dst.x) + 1) * src.w) / (2LL * dst.w);
        // Stored as byte offsets and worked out once, because the same columns serve all the rows.
        columns[std::size_t(x)] = int(std::clamp<long long>(sx, src.x, src.x + src.w - 1)) * 4;
    }
    const std::uint8_t* data = pixels.data();
    for (int y = 0; y < part.h; ++y) {
        const long long sy = src.y + ((2LL * (part.y + y - dst.y) + 1) * src.h) / (2LL * dst.h);
        const std::uint8_t* row = data + std::size_t(std::clamp<long long>(sy, src.y, src.y + src.h - 1)) * tw * 4;
        // Rows are found by the surface's pitch, which may be more than its width times four.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_screen->pixels) +
                                                     std::size_t(part.y + y) * _screen->pitch) + part.x;
        if (!blend) {
            for (int x = 0; x < part.w; ++x) {
                const std::uint8_t* p = row + columns[std::size_t(x)];
                out[x] = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
            }
            continue;
        }
        for (int x = 0; x < part.w; ++x) {
            const std::uint8_t* p = row + columns[std::size_t(x)];
            const std::uint32_t a = p[3];
            if (a == 0) continue;
            if (a == 255) {
                out[x] = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
                continue;
            }
            // Over what is there, as SDL's blending does: source times alpha, the rest beneath.
            const std::uint32_t d = out[x], k = 255 - a;
            // With alpha 128, a value of 200 over 100 gives (200 × 128 + 100 × 127) / 255 = 150.
            const std::uint32_t r = (p[0] * a + ((d >> 16) & 0xFF) * k) / 255;
            const std::uint32_t g = (p[1] * a + ((d >> 8) & 0xFF) * k) / 255;
            const std::uint32_t b = (p[2] * a + (d & 0xFF) * k) / 255;
            out[x] = (r << 16) | (g << 8) | b;
        }
    }
    if (SDL_MUSTLOCK(_screen)) SDL_UnlockSurface(_screen);
    return true;
}

// Brings SDL's clip in line with the top of our stack. It is called after the target, the stack or
// SDL's own clip has changed; without it SDL would go on cutting by an old rectangle.
void Renderer::ApplyClip() {
    if (!_sdl) return;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_sdl, nullptr);
        return;
    }
    SDL_Rect r = Snap(_clips.back());
    // Nothing may pass an empty clip; a rectangle off the target says that to every SDL version.
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(_sdl, &r);
}

}  // namespace engine
