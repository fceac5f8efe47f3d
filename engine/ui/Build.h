#pragma once
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class LocalizedText;
}

// Builders for screens: each makes one widget under a parent from one description (name, what
// it shows, its look, where it sits, how its text looks) and hands back the parts it made, so
// that a screen's code reads like the screen:
//
//   auto en = ui::Button(card.Object, {.Name = "EN", .Label = "English", .Color = SEA, .Radius = 48,
//                                      .At = ui::Place(Anchor::Bottom, {-270, 90}, {460, 170}), .Style = BIG_BUTTON});
//   init.EN = &en.Button;
//
// The fields of a description are written in the order they are declared (C++ wants designated
// initialisers in that order): Name first, then what the widget shows, its colours and shape,
// At, and last the style of its text. Whatever is left out keeps the widget's own default.
// Every field has a default member initialiser (if only `{}`): a description that leaves out a
// field without one makes -Wextra warn in every screen that does.
// The engine has no colours of its own beyond neutral defaults; the app's come from its theme.
namespace engine::ui {

struct ScrollViewParts;

// The object a widget goes under: a GameObject, a component's object, or the parts a builder
// handed back (their Object), so that `ui::Text(card, {...})` reads as it should. A scroll
// view's children go under its Content, which is named to say so.
class Parent {
public:
    Parent(GameObject& object) : _object(object) {}
    Parent(Component& component) : _object(component.gameObject()) {}
    template <class Parts>
        requires requires(const Parts& parts) {
            { parts.Object } -> std::convertible_to<GameObject&>;
        }
    Parent(const Parts& parts) : _object(parts.Object) {}
    Parent(const ScrollViewParts&) = delete;

    GameObject& Object() const { return _object; }

private:
    GameObject& _object;
};

// Where a widget sits in its parent's rectangle. The default leaves it as made: centred, at
// the widget's own size.
class Placement {
public:
    Placement() = default;
    void ApplyTo(RectTransform& rect) const;

private:
    friend Placement Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
    friend Placement Stretch(float left, float top, float right, float bottom);
    friend Placement StretchTop(float height, float top, float left, float right);
    friend Placement Size(Vec2 size);

    enum class Kind { AsMade, Point, Stretch, StretchTop, Size };
    Kind _kind = Kind::AsMade;
    Vec2 _anchor, _position, _size, _pivot;
    float _left = 0, _top = 0, _right = 0, _bottom = 0, _height = 0;
};

// Anchored to one point of the parent, the pivot at the same point of the widget unless given:
// Place(Anchor::Top, {0, -40}, {600, 120}) hangs 40 units below the parent's top.
Placement Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
Placement Place(Vec2 anchor, Vec2 position, Vec2 size);
// Fills the parent, inset by the margins.
Placement Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
// Spans the parent's width at its top, `height` high, `top` below the parent's top edge.
Placement StretchTop(float height, float top = 0, float left = 0, float right = 0);
// Only the size; for the children of a layout, which places them itself.
Placement Size(Vec2 size);

// How a text looks. Sizes are canvas units; BestFit shrinks the text down to MinSize until it
// fits its rectangle; Wrap breaks lines at the rectangle's width. The With... forms give a
// changed copy, so a screen can start from a shared style: HEADING.WithAlign(...).
struct TextStyle {
    int Size = 36;
    bool Bold = false;
    engine::Color Color{0.1f, 0.1f, 0.1f, 1};
    TextAnchor Align = TextAnchor::MiddleCenter;
    bool BestFit = false;
    int MinSize = 14;
    bool Wrap = true;
    float LineSpacing = 1;

    constexpr TextStyle WithSize(int size) const {
        TextStyle s = *this;
        s.Size = size;
        return s;
    }
    constexpr TextStyle WithBold(bool bold = true) const {
        TextStyle s = *this;
        s.Bold = bold;
        return s;
    }
    constexpr TextStyle WithColor(engine::Color color) const {
        TextStyle s = *this;
        s.Color = color;
        return s;
    }
    constexpr TextStyle WithAlign(TextAnchor align) const {
        TextStyle s = *this;
        s.Align = align;
        return s;
    }
    constexpr TextStyle WithBestFit(bool fit = true) const {
        TextStyle s = *this;
        s.BestFit = fit;
        return s;
    }
    constexpr TextStyle WithMinSize(int size) const {
        TextStyle s = *this;
        s.MinSize = size;
        return s;
    }
    constexpr TextStyle WithWrap(bool wrap = true) const {
        TextStyle s = *this;
        s.Wrap = wrap;
        return s;
    }

    void ApplyTo(engine::Text& text) const;
};

// What a text says: a literal ("English" converts to one), or a key of the localization
// tables with the arguments for its {0}, {1}, ..., kept in the current language by a
// LocalizedText on the object.
struct Words {
    std::string Literal{};
    std::string Key{};
    std::vector<std::string> Args{};

    Words() = default;
    Words(const char* literal) : Literal(literal) {}
    Words(std::string literal) : Literal(std::move(literal)) {}
    bool Localized() const { return !Key.empty(); }
};
Words Key(std::string key, std::vector<std::string> args = {});

// Layouts a container can put on its children.
// Side by side, left to right (a HorizontalLayout).
struct Row {
    float Spacing = 0;
    engine::Padding Padding{};
    TextAnchor Align = TextAnchor::MiddleCenter;
    bool ControlChildHeight = true;
};
// Top to bottom (a VerticalLayout); FitHeight makes the container as high as its children.
struct Column {
    float Spacing = 0;
    engine::Padding Padding{};
    TextAnchor Align = TextAnchor::UpperCenter;
    bool ControlChildWidth = true;
    bool FitHeight = false;
};
// Cells of Cell size (a GridLayout): Columns or Rows fixes that count; with neither, as many
// columns as the width holds.
struct Grid {
    Vec2 Cell{100, 100};
    Vec2 Spacing{};
    engine::Padding Padding{};
    int Columns = 0;
    int Rows = 0;
    TextAnchor Align = TextAnchor::UpperLeft;
};
using LayoutSpec = std::variant<std::monostate, Row, Column, Grid>;

// A canvas root: the reference layout scaled to the screen as Mode says.
struct CanvasSpec {
    std::string Name{};
    ScaleMode Mode = ScaleMode::MatchWidthOrHeight;
    Vec2 Reference{1920, 1080};
    float Match = 0.5f;
    int SortOrder = 0;
};
struct CanvasParts {
    GameObject& Object;
    engine::Canvas& Canvas;
};
CanvasParts Canvas(const CanvasSpec& spec);

// A bare rectangle, to group or lay out other widgets.
struct RectSpec {
    std::string Name{};
    Placement At{};
    LayoutSpec Layout{};
};
struct RectParts {
    GameObject& Object;
    RectTransform& Rect;
};
RectParts Rect(Parent parent, const RectSpec& spec);

// A picture or a plain colour. Radius > 0 makes it a rounded rectangle of Color (in place of
// Sprite); LanguageSprites shows the sprite of the current language; Fill makes it a bar that
// shows that part of itself from the left.
struct ImageSpec {
    std::string Name{};
    std::shared_ptr<engine::Sprite> Sprite{};
    std::map<int, std::shared_ptr<engine::Sprite>> LanguageSprites{};
    engine::Color Color{1, 1, 1, 1};
    int Radius = 0;
    std::optional<float> Fill{};
    bool PreserveAspect = false;
    bool RaycastTarget = true;
    Placement At{};
};
struct ImageParts {
    GameObject& Object;
    engine::Image& Image;
};
ImageParts Image(Parent parent, const ImageSpec& spec);

// A texture as it is, a render target included.
struct RawImageSpec {
    std::string Name{};
    std::shared_ptr<engine::Texture> Texture{};
    engine::Color Color{1, 1, 1, 1};
    bool PreserveAspect = false;
    bool RaycastTarget = true;
    Placement At{};
};
struct RawImageParts {
    GameObject& Object;
    engine::RawImage& Image;
};
RawImageParts RawImage(Parent parent, const RawImageSpec& spec);

// A text. Localized is the LocalizedText that keeps a keyed text in the current language (and
// takes new arguments), null for a literal.
struct TextSpec {
    std::string Name{};
    Words Text{};
    Placement At{};
    TextStyle Style{};
};
struct TextParts {
    GameObject& Object;
    engine::Text& Text;
    LocalizedText* Localized;
};
TextParts Text(Parent parent, const TextSpec& spec);

// A rounded Image with a Text child (named LabelName, placed at LabelAt) and a Button.
inline constexpr TextStyle BUTTON_LABEL{.Size = 44, .Bold = true, .Color = {1, 1, 1, 1}, .BestFit = true, .MinSize = 18};
struct ButtonSpec {
    std::string Name{};
    Words Label{};
    engine::Color Color{1, 1, 1, 1};
    int Radius = 28;
    ColorBlock Tints{};
    bool Interactable = true;
    Placement At{};  // as made: 320 × 110
    TextStyle Style = BUTTON_LABEL;
    std::string LabelName = "Label";
    Placement LabelAt = Stretch(20, 8, 20, 8);
};
struct ButtonParts {
    GameObject& Object;
    engine::Button& Button;
    engine::Image& Image;
    engine::Text& Label;
    LocalizedText* Localized;
};
ButtonParts Button(Parent parent, const ButtonSpec& spec);

// A slider: "Background", "Fill Area/Fill" and "Handle Slide Area/Handle", starting at Value
// without raising its change event.
struct SliderSpec {
    std::string Name{};
    engine::Color Track{0.9f, 0.9f, 0.9f, 1};
    engine::Color Fill{0.5f, 0.5f, 0.5f, 1};
    engine::Color Handle{1, 1, 1, 1};
    float Min = 0;
    float Max = 1;
    bool WholeNumbers = false;
    float Value = 0;
    Placement At{};  // as made: 600 × 64
};
struct SliderParts {
    GameObject& Object;
    engine::Slider& Slider;
    engine::Image& Handle;
};
SliderParts Slider(Parent parent, const SliderSpec& spec);

// A switch: "Box/Checkmark" and a "Label", starting as On says without raising its event.
inline constexpr TextStyle TOGGLE_LABEL{.Size = 36, .Color = {0.15f, 0.15f, 0.2f, 1}, .Align = TextAnchor::MiddleLeft};
struct ToggleSpec {
    std::string Name{};
    Words Label{};
    engine::Color Box{0.9f, 0.9f, 0.9f, 1};
    engine::Color Check{0.3f, 0.3f, 0.3f, 1};
    bool On = false;
    Placement At{};  // as made: 360 × 80
    TextStyle Style = TOGGLE_LABEL;
};
struct ToggleParts {
    GameObject& Object;
    engine::Toggle& Toggle;
    engine::Text& Label;
    LocalizedText* Localized;
};
ToggleParts Toggle(Parent parent, const ToggleSpec& spec);

// A text field: "Text Area/Text" and "Text Area/Placeholder" on a rounded background. A keyed
// Placeholder follows the language through Localized.
inline constexpr TextStyle FIELD_TEXT{
    .Size = 38, .Color = {0.12f, 0.12f, 0.16f, 1}, .Align = TextAnchor::MiddleLeft, .Wrap = false};
inline constexpr TextStyle FIELD_PLACEHOLDER = FIELD_TEXT.WithColor({0.55f, 0.55f, 0.6f, 1});
struct InputFieldSpec {
    std::string Name{};
    Words Placeholder{};
    engine::Color Background{1, 1, 1, 1};
    int Radius = 24;
    int CharacterLimit = 0;
    bool MultiLine = false;
    Placement At{};  // as made: 600 × 96
    TextStyle Style = FIELD_TEXT;
    TextStyle PlaceholderStyle = FIELD_PLACEHOLDER;
};
struct InputFieldParts {
    GameObject& Object;
    engine::InputField& Field;
    engine::Text& Text;
    engine::Text& Placeholder;
    LocalizedText* Localized;
};
InputFieldParts InputField(Parent parent, const InputFieldSpec& spec);

// A scroll view: "Viewport" (masked) holding "Content", which hangs from the top, grows to
// fit its children and carries Layout.
struct ScrollViewSpec {
    std::string Name{};
    engine::Color Background{0, 0, 0, 0};
    bool Horizontal = false;
    bool Vertical = true;
    Placement At{};  // as made: 800 × 600
    LayoutSpec Layout{};
};
struct ScrollViewParts {
    GameObject& Object;
    ScrollRect& Scroll;
    GameObject& Content;
};
ScrollViewParts ScrollView(Parent parent, const ScrollViewSpec& spec);

}  // namespace engine::ui
