#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
using SDL_Rect_ = SDL_Rect;

namespace engine {

class RenderTexture;

// Draws into a surface with SDL's software renderer, the same way for a window and for the
// headless offscreen target, so both give the same pixels. Keeps the renderer's copies of
// textures, texts and sliced shapes while they are drawn and drops them a few seconds after
// their last use. Main thread only.
//
// While recording, the draws are kept as a list instead of drawn; the display compares the
// list with the last frame's and executes only what changed, cut to the changed regions.
class Renderer {
public:
    // Draws into `target`, which must outlive the renderer.
    explicit Renderer(SDL_Surface* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the frame being drawn, or null outside drawing.
    static Renderer* Current();

    int Width() const { return _width; }
    int Height() const { return _height; }

    void BeginFrame(Color clear);
    void EndFrame();

    // Drawing goes to `target` (a render texture) until it is set back to null (the screen).
    void SetRenderTarget(RenderTexture* target);
    void Clear(Color color);

    void FillRect(const RectF& rect, Color color);
    // `source` in texture pixels (empty: the whole texture). `rotation` is in degrees,
    // counter-clockwise, about `pivot` (in pixels from the destination's top-left).
    void DrawTexture(Texture& texture, const RectF& source, const RectF& destination, Color tint, float rotation = 0,
                     Vec2 pivot = {}, bool flipX = false, bool flipY = false);
    // A 9-slice sprite: the border keeps `borderScale` pixels per texture pixel, the middle
    // stretches.
    void DrawSliced(const Sprite& sprite, const RectF& destination, float borderScale, Color tint);
    // A text block in `rect`: lines broken at the rect's width when `wrap` is set.
    void DrawText(const std::string& text, int pixelSize, bool bold, bool wrap, float lineSpacing, HAlign h, VAlign v,
                  const RectF& rect, Color color);

    // Clipping: everything drawn is cut to the intersection of the pushed rectangles.
    void PushClip(const RectF& rect);
    void PopClip();

    // Bytes of the texture copies currently kept.
    std::size_t TextureCopyBytes() const { return _textureBytes; }
    // Bytes of the copies kept at the size they are shown.
    std::size_t ScaledCopyBytes() const {
        std::size_t bytes = 0;
        for (auto& [key, copy] : _scaled) bytes += std::size_t(copy.width) * copy.height * 4;
        return bytes;
    }
    // Texture copies beyond this many bytes are dropped, those drawn longest ago first.
    std::size_t TextureCopyBudget = 64u << 20;
    // Forgets every copy; after the target surface changed size.
    void DropCopies();

    void ReadBack(RenderTexture& target);

    void BeginRecording();
    DrawList EndRecording();
    bool Recording() const { return _recording; }
    // Draws a recorded command, cut to `region` as well when one is given.
    void Execute(const DrawCommand& command, const RectF* region = nullptr);
    // Back to the screen with no clip, after executing.
    void EndExecute();
    // Whether a clip gives exactly the pixels the uncut draw gives inside it: not for turned
    // pictures, nor for pictures scaled on the fly (SDL rounds where a cut scaled copy starts).
    bool ClipExact(const DrawCommand& command) const;
    // Whether `command` paints every pixel of `region` with an opaque colour, so that nothing
    // drawn before it there can show: an opaque fill, or an opaque picture (a video's) drawn
    // upright over all of it.
    bool Covers(const DrawCommand& command, const RectF& region) const;
    // Where executed draws took a stand-in path that the next frame does better (a picture
    // scaled on the fly until its copy at that size is made); emptied by the call.
    std::vector<RectF> TakeProvisional();

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn by copying, not blending
        // A sliced shape that is opaque white but for its corners and outer edges (a rounded
        // panel, a card): with an opaque tint that part is filled and only the rest is blended.
        // The columns left..right are solid from edgeTop to edgeBottom, the rows top..bottom
        // from edgeLeft to edgeRight; in the shape's pixels.
        bool solid = false;
        int left = 0, right = 0, top = 0, bottom = 0;
        int edgeLeft = 0, edgeRight = 0, edgeTop = 0, edgeBottom = 0;
    };
    void Record(DrawCommand command, const RectF& bounds);
    void DoClear(Color color);
    void DoFillRect(const RectF& rect, Color color);
    void DoDrawTexture(Texture& texture, const RectF& source, const RectF& destination, Color tint, float rotation,
                       Vec2 pivot, bool flipX, bool flipY);
    void DoDrawSliced(const Sprite& sprite, const RectF& destination, float borderScale, Color tint);
    void DoDrawText(const std::string& text, int pixelSize, bool bold, bool wrap, float lineSpacing, HAlign h, VAlign v,
                    const RectF& rect, Color color);
    // Where a text block lands in `rect`.
    RectF TextBlock(const std::string& text, int pixelSize, bool bold, bool wrap, float lineSpacing, HAlign h, VAlign v,
                    const RectF& rect) const;
    SDL_Texture* Upload(Texture& texture);
    // A copy of part of a picture already scaled to `w` × `h`, for pictures drawn at the same
    // size frame after frame; null while the size has not held for two frames.
    SDL_Texture* ScaledCopy(Texture& texture, const SDL_Rect_& source, int w, int h);
    SDL_Texture* TargetOf(RenderTexture& target);
    // Reads back the shape just composed in the current target (`w` × `h`, its middle slice at
    // `middle`) and notes in `copy` the part of it that is solid white.
    void FindSolid(int w, int h, const SDL_Rect_& middle, Copy& copy);
    void ApplyClip();
    // A picture scaled by the nearest pixel straight into the screen, copied or blended by its
    // alpha; false where it cannot be done that way (a render target, another pixel format).
    bool BlitNearest(const Texture& texture, const SDL_Rect_& src, const SDL_Rect_& dst, bool blend);
    void Evict();
    void TrimTextures();

    SDL_Renderer* _sdl = nullptr;
    SDL_Surface* _screen = nullptr;
    int _width = 0, _height = 0;
    std::uint64_t _frame = 0;
    RenderTexture* _renderTarget = nullptr;
    std::vector<RectF> _clips;
    std::unordered_map<std::uint64_t, Copy> _textures;
    std::unordered_map<std::uint64_t, Copy> _targets;
    std::unordered_map<std::string, Copy> _texts;
    std::unordered_map<std::string, Copy> _sliced;
    std::unordered_map<std::string, Copy> _scaled;
    std::unordered_map<std::uint64_t, std::uint64_t> _scaledMade;  // texture → frame a scaled copy was made
    std::vector<std::uint8_t> _scratch;
    std::size_t _textureBytes = 0;
    bool _opaqueDraw = false;  // the draw in hand has no see-through tint
    bool _sizeChanging = false;  // the draw in hand is of a picture whose size changed since the last frame
    bool _recording = false;
    RenderTexture* _recordTarget = nullptr;
    DrawList _recorded;
    std::vector<RectF> _provisional;
};

}  // namespace engine
