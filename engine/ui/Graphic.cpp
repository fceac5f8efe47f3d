/*
 * Draws images, raw textures and text labels into the pixel rectangles they are handed, and picks
 * the font size for best-fit labels. Text is measured in canvas units, but at the rounded pixel
 * size it is drawn at, so the two agree. Its layout comes before its draw: OnLayout stores the
 * chosen size, which Measure, Fits and Draw then read, with FontSize standing in until a layout
 * has run.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Font.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Gives the largest centred rectangle of the width-to-height ratio `aspect` inside `box`: 200 by
// 100 with aspect 1 gives 100 by 100, moved 50 right. Without a positive aspect or height there is
// nothing to divide by, so the box comes back whole.
RectF FitAspect(const RectF& box, float aspect) {
    if (aspect <= 0 || box.h <= 0) return box;
    if (box.w / box.h > aspect) {
        const float w = box.h * aspect;
        return {box.x + (box.w - w) / 2, box.y, w, box.h};
    }
    const float h = box.w / aspect;
    return {box.x, box.y + (box.h - h) / 2, box.w, h};
}

HAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return HAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return HAlign::Right;
        default: return HAlign::Center;
    }
}

VAlign VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return VAlign::Top;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return VAlign::Bottom;
        default: return VAlign::Middle;
    }
}

// A small scale still gives 1: 14 units at 0.02 pixels per unit would round to 0, which is no font
// size.
int PixelSize(int fontSize, float pixelsPerUnit) { return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit))); }

}  // namespace

// Image

void Image::SetRounded(engine::Color color, int radius) {
    Sprite = Sprite::RoundedRect(std::max(1, radius));
    Color = color;
    Type = Type == ImageType::Filled ? ImageType::Filled : ImageType::Sliced;
    BorderScale = 1;
}

void Image::SetNativeSize() {
    if (!Sprite) return;
    auto& rt = RectTransform::On(gameObject());
    rt.SetSizeWithCurrentAnchors(0, Sprite->Rect.w);
    rt.SetSizeWithCurrentAnchors(1, Sprite->Rect.h);
}

void Image::Draw(Renderer& renderer, const RectF& screen, Vec2 scale, engine::Color tint) {
    const engine::Color color = Multiply(Color, tint);
    if (color.a <= 0) return;
    RectF dst = screen;
    // A filled sprite with a border counts as sliced too: it is drawn narrower with its corners
    // kept, while a borderless one is cropped further down.
    const bool sliced = Sprite && Sprite->Border.Any() && (Type == ImageType::Sliced || Type == ImageType::Filled);
    if (PreserveAspect && Sprite && !sliced && Sprite->Rect.h > 0) dst = FitAspect(dst, Sprite->Rect.w / Sprite->Rect.h);
    float fill = 1;
    if (Type == ImageType::Filled) {
        fill = std::clamp(FillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        const float w = dst.w * fill;
        if (Origin == FillOrigin::Right) dst.x += dst.w - w;
        dst.w = w;
    }
    if (!Sprite || !Sprite->Texture) {
        renderer.FillRect(dst, color);
        return;
    }
    if (sliced) {
        renderer.DrawSliced(*Sprite, dst, BorderScale * scale.y, color);
        return;
    }
    RectF src = Sprite->Rect;
    // The source is cut by the same share as the destination, so the sprite is uncovered and not
    // squeezed: a quarter of a 64 pixel wide sprite from the right is its last 16 columns.
    if (fill < 1) {
        const float w = src.w * fill;
        if (Origin == FillOrigin::Right) src.x += src.w - w;
        src.w = w;
    }
    renderer.DrawTexture(*Sprite->Texture, src, dst, color);
}

// RawImage

void RawImage::Draw(Renderer& renderer, const RectF& screen, Vec2, engine::Color tint) {
    const engine::Color color = Multiply(Color, tint);
    if (!Texture || color.a <= 0 || Texture->Width() == 0 || Texture->Height() == 0) return;
    const float W = float(Texture->Width()), H = float(Texture->Height());
    RectF dst = screen;
    // The ratio is that of the part shown, in texture pixels: the left half of a 200 by 100
    // texture is square.
    if (PreserveAspect) dst = FitAspect(dst, (UVRect.w * W) / std::max(1e-6f, UVRect.h * H));
    const bool inside = UVRect.x >= 0 && UVRect.y >= 0 && UVRect.x + UVRect.w <= 1.0001f && UVRect.y + UVRect.h <= 1.0001f;
    if (inside || Texture->Wrap == WrapMode::Clamp) {
        // Texture rows run from the top; UV from the bottom.
        const float u0 = std::clamp(UVRect.x, 0.0f, 1.0f), u1 = std::clamp(UVRect.x + UVRect.w, 0.0f, 1.0f);
        const float v0 = std::clamp(UVRect.y, 0.0f, 1.0f), v1 = std::clamp(UVRect.y + UVRect.h, 0.0f, 1.0f);
        // The top of the part, v1, gives the first row: v from 0.5 to 1 of 100 rows reads rows 0
        // to 50.
        renderer.DrawTexture(*Texture, {u0 * W, (1 - v1) * H, (u1 - u0) * W, (v1 - v0) * H}, dst, color);
        return;
    }
    // A repeating texture: one draw per tile the UV rectangle covers.
    if (UVRect.w <= 0 || UVRect.h <= 0) return;
    const float uEnd = UVRect.x + UVRect.w, vEnd = UVRect.y + UVRect.h;
    for (float v = std::floor(UVRect.y); v < vEnd; v += 1) {
        const float a0 = std::max(v, UVRect.y), a1 = std::min(v + 1, vEnd);
        if (a1 <= a0) continue;
        // Flooring finds the first tile for a negative start too. With x 0.5 and w 1 on a texture
        // 100 pixels wide, tile 0 puts columns 50 to 100 on the left half and tile 1 puts columns
        // 0 to 50 on the right.
        for (float u = std::floor(UVRect.x); u < uEnd; u += 1) {
            const float b0 = std::max(u, UVRect.x), b1 = std::min(u + 1, uEnd);
            if (b1 <= b0) continue;
            const RectF src{(b0 - u) * W, (1 - (a1 - v)) * H, (b1 - b0) * W, (a1 - a0) * H};
            // v runs up while pixels run down, so the slice that ends at vEnd lands at the top.
            const RectF part{dst.x + (b0 - UVRect.x) / UVRect.w * dst.w, dst.y + (vEnd - a1) / UVRect.h * dst.h,
                             (b1 - b0) / UVRect.w * dst.w, (a1 - a0) / UVRect.h * dst.h};
            renderer.DrawTexture(*Texture, src, part, color);
        }
    }
}

// Text

Vec2 Text::MeasureAt(int fontSize, float width, float pixelsPerUnit, bool* splitWords) const {
    if (splitWords) *splitWords = false;
    if (Value.empty() || pixelsPerUnit <= 0) return {};
    const int px = PixelSize(fontSize, pixelsPerUnit);
    // 0 stands for no wrapping, so a width that rounds to nothing is held at 1 pixel.
    const int wrap = Wrap && width > 0 ? std::max(1, static_cast<int>(std::floor(width * pixelsPerUnit + 0.5f))) : 0;
    const TextLayout& layout = Fonts::Layout(Value, px, Bold, wrap, LineSpacing);
    if (splitWords) *splitWords = layout.SplitWords;
    return {layout.Width / pixelsPerUnit, layout.Height / pixelsPerUnit};
}

Vec2 Text::Measure(float width) const { return MeasureAt(_shownSize > 0 ? _shownSize : FontSize, width, UiPass::PixelsPerUnit()); }

// Asks for room at the full FontSize, so a label shrunk by an earlier layout can grow back.
bool Text::PreferredSize(float width, Vec2& size) {
    size = MeasureAt(FontSize, width, UiPass::PixelsPerUnit());
    return true;
}

void Text::OnLayout(Vec2 size, Vec2 scale) {
    _laidSize = size;
    _laidScale = scale.y;
    _shownSize = FontSize;
    if (!BestFit || Value.empty()) return;
    // A size fits when the text needs no more room and keeps its words whole: a word cut in
    // two ("Коври / ки") reads worse than one a little smaller.
    auto fits = [&](int s) {
        bool split = false;
        const Vec2 m = MeasureAt(s, size.x, scale.y, &split);
        return m.x <= size.x + 0.5f && m.y <= size.y + 0.5f && !split;
    };
    if (fits(FontSize)) return;
    int lo = std::min(MinFontSize, FontSize), hi = FontSize;
    // Binary search for the largest size that fits, taking it that sizes below a fitting one fit
    // too. From 14 and 36 it tries 25, then 31 if that fits. Rounding mid up keeps the loop moving
    // when lo and hi are neighbours. When nothing fits, the smallest size is used all the same.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    _shownSize = lo;
}

bool Text::Fits() const {
    if (Value.empty()) return true;
    bool split = false;
    const Vec2 m = MeasureAt(_shownSize > 0 ? _shownSize : FontSize, _laidSize.x, _laidScale, &split);
    // Half a pixel of slack for rounding.
    const float slack = 0.5f / std::max(0.01f, _laidScale);
    return m.x <= _laidSize.x + slack && m.y <= _laidSize.y + slack && !split;
}

void Text::Draw(Renderer& renderer, const RectF& screen, Vec2 scale, engine::Color tint) {
    const engine::Color color = Multiply(TextColor, tint);
    if (Value.empty() || color.a <= 0) return;
    const int px = PixelSize(_shownSize > 0 ? _shownSize : FontSize, scale.y);
    renderer.DrawText(Value, px, Bold, Wrap, LineSpacing, HorizontalOf(Alignment), VerticalOf(Alignment), screen, color);
}

}  // namespace engine
