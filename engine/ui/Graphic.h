#pragma once
#include <memory>
#include <string>

#include "engine/gfx/Rect.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Something the UI draws in its object's rectangle. A graphic with RaycastTarget set catches
// touches: the topmost one under a touch decides which control gets it.
class Graphic : public Behaviour {
public:
    bool RaycastTarget = true;

    // Draws into `screen` (pixels); `scale` is pixels per canvas unit, `tint` what the
    // controls and groups above multiply in.
    virtual void Draw(Renderer& renderer, const RectF& screen, Vec2 scale, Color tint) = 0;
    // Called by every layout, drawn or not, once the rectangle is known (`size` in canvas units).
    virtual void OnLayout(Vec2 size, Vec2 scale) { (void)size, (void)scale; }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillOrigin { Left, Right };

// A sprite, or a plain colour without one. Sliced keeps a 9-slice sprite's corners; Filled
// shows the part FillAmount of it from FillOrigin, for progress bars (a sliced sprite fills by
// growing, so a rounded bar stays rounded).
class Image : public Graphic {
public:
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Color;
    ImageType Type = ImageType::Simple;
    float FillAmount = 1;
    FillOrigin Origin = FillOrigin::Left;
    // Keeps the sprite's proportions inside the rectangle.
    bool PreserveAspect = false;
    // Canvas units per border pixel of a sliced sprite.
    float BorderScale = 1;

    // A rounded rectangle in `color`, corners of `radius` canvas units.
    void SetRounded(engine::Color color, int radius);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Draw(Renderer& renderer, const RectF& screen, Vec2 scale, engine::Color tint) override;
};

// Any texture as it is, a render target included; UVRect picks the part shown (0..1, from the
// bottom-left; beyond 1 repeats when the texture wraps).
class RawImage : public Graphic {
public:
    std::shared_ptr<engine::Texture> Texture;
    engine::Color Color;
    RectF UVRect{0, 0, 1, 1};
    bool PreserveAspect = false;

    void Draw(Renderer& renderer, const RectF& screen, Vec2 scale, engine::Color tint) override;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text label in the app's typeface. Sizes are in canvas units, drawn at the screen's pixel
// size so text stays sharp. With Wrap the lines break at the rectangle's width; with BestFit
// the size shrinks (down to MinFontSize) until the text fits the rectangle.
class Text : public Graphic, public LayoutSource {
public:
    Text() { RaycastTarget = false; }

    std::string Value;
    int FontSize = 36;
    Color TextColor{0.1f, 0.1f, 0.1f, 1};
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool Wrap = true;
    bool Bold = false;
    bool BestFit = false;
    int MinFontSize = 14;
    float LineSpacing = 1;

    const std::string& GetText() const { return Value; }
    void SetText(std::string value) { Value = std::move(value); }

    // The size the text was drawn at in the last layout, after best fit.
    int ShownFontSize() const { return _shownSize; }
    // Size of the text block at `width` canvas units (0: unbounded), in canvas units.
    Vec2 Measure(float width) const;
    // Whether the text fitted its rectangle in the last layout, every word whole.
    bool Fits() const;

    bool PreferredSize(float width, Vec2& size) override;
    void OnLayout(Vec2 size, Vec2 scale) override;
    void Draw(Renderer& renderer, const RectF& screen, Vec2 scale, engine::Color tint) override;

private:
    Vec2 MeasureAt(int fontSize, float width, float pixelsPerUnit, bool* splitWords = nullptr) const;
    int _shownSize = 0;
    Vec2 _laidSize;
    float _laidScale = 1;
};

}  // namespace engine
