/*
 * Builds UI objects in code from spec structs and returns references to the parts it made. The
 * simple builders create an object under a parent, add a component and copy the spec into it; the
 * controls put these together and then link the children into their own component by pointer.
 * Controls set a default size early and apply the spec's placement last, so a placement that
 * changes nothing keeps the default. Words are either literal or keyed, and keyed ones also get a
 * component that follows the language.
 */
#include "engine/ui/Build.h"

#include "engine/ui/LocalizedImage.h"
#include "engine/ui/LocalizedText.h"

namespace engine::ui {
namespace {

// The builders dereference GetComponent<RectTransform>() without a check and count on the On call
// here.
GameObject& Made(const std::string& name, GameObject& parent) {
    auto& object = GameObject::Create(name, &parent);
    RectTransform::On(object);
    return object;
}

// The words go in at once, so the text reads right before the object's first frame; a keyed
// text also gets the follower that keeps it in the current language.
LocalizedText* Say(GameObject& object, engine::Text& text, const Words& words) {
    // Literal words need no follower, so null is returned, and callers pass it on in the parts
    // they return.
    if (!words.Localized()) {
        text.SetText(words.Literal);
        return nullptr;
    }
    auto& localized = object.AddComponent<LocalizedText>();
    localized.Key = words.Key;
    localized.Args = words.Args;
    // Comes after Key and Args, so that what is shown now is made from them.
    localized.Show();
    return &localized;
}

// Adds at most one layout group, chosen by what the variant holds; any other alternative leaves
// the object without one. The group sits on the object itself and arranges the children added to
// it later.
void Arrange(GameObject& object, const LayoutSpec& layout) {
    if (auto* row = std::get_if<Row>(&layout)) {
        auto& group = object.AddComponent<HorizontalLayout>();
        group.Spacing = row->Spacing;
        group.Padding = row->Padding;
        group.ChildAlignment = row->Align;
        group.ControlChildHeight = row->ControlChildHeight;
    } else if (auto* column = std::get_if<Column>(&layout)) {
        auto& group = object.AddComponent<VerticalLayout>();
        group.Spacing = column->Spacing;
        group.Padding = column->Padding;
        group.ChildAlignment = column->Align;
        group.ControlChildWidth = column->ControlChildWidth;
        // Lets the column take its height from its content instead of from its placement.
        if (column->FitHeight) object.AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    } else if (auto* grid = std::get_if<Grid>(&layout)) {
        auto& group = object.AddComponent<GridLayout>();
        group.CellSize = grid->Cell;
        group.Spacing = grid->Spacing;
        group.Padding = grid->Padding;
        group.ChildAlignment = grid->Align;
        // Columns win when both are given: with Columns 3 and Rows 2 the grid has three fixed
        // columns and Rows is ignored. With neither above zero the group keeps its own default
        // constraint.
        if (grid->Columns > 0) {
            group.Constraint = GridConstraint::FixedColumnCount;
            group.ConstraintCount = grid->Columns;
        } else if (grid->Rows > 0) {
            group.Constraint = GridConstraint::FixedRowCount;
            group.ConstraintCount = grid->Rows;
        }
    }
}

}  // namespace

// AsMade touches nothing, which is what lets a control's default size survive. Size replaces only
// SizeDelta and leaves the anchors, pivot and position as they are.
void Placement::ApplyTo(RectTransform& rect) const {
    switch (_kind) {
        case Kind::AsMade: break;
        case Kind::Point: rect.Place(_anchor, _position, _size, _pivot); break;
        case Kind::Stretch: rect.Stretch(_left, _top, _right, _bottom); break;
        case Kind::StretchTop: rect.StretchTop(_height, _top, _left, _right); break;
        case Kind::Size: rect.SizeDelta = _size; break;
    }
}

Placement Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    Placement p;
    p._kind = Placement::Kind::Point;
    p._anchor = anchor;
    p._position = position;
    p._size = size;
    p._pivot = pivot;
    return p;
}

// The anchor serves as the pivot too: {1, 1} given here arrives as both.
Placement Place(Vec2 anchor, Vec2 position, Vec2 size) { return Place(anchor, position, size, anchor); }

// The order is left, top, right, bottom, so Stretch(0, 18, 0, 18) insets the top and bottom only.
Placement Stretch(float left, float top, float right, float bottom) {
    Placement p;
    p._kind = Placement::Kind::Stretch;
    p._left = left, p._top = top, p._right = right, p._bottom = bottom;
    return p;
}

// Takes the height first and then top, left, right, which is not the order of Stretch; since all
// are floats, the compiler will not notice a mix-up.
Placement StretchTop(float height, float top, float left, float right) {
    Placement p;
    p._kind = Placement::Kind::StretchTop;
    p._height = height, p._top = top, p._left = left, p._right = right;
    return p;
}

Placement Size(Vec2 size) {
    Placement p;
    p._kind = Placement::Kind::Size;
    p._size = size;
    return p;
}

// Overwrites every one of these fields, so adjust a single text after this call, not before. The
// words themselves are left alone.
void TextStyle::ApplyTo(engine::Text& text) const {
    text.FontSize = Size;
    text.Bold = Bold;
    text.TextColor = Color;
    text.Alignment = Align;
    text.BestFit = BestFit;
    text.MinFontSize = MinSize;
    text.Wrap = Wrap;
    text.LineSpacing = LineSpacing;
}

// Leaves Literal unset, since Say and InputField read it only for words that are not localized.
Words Key(std::string key, std::vector<std::string> args) {
    Words words;
    words.Key = std::move(key);
    words.Args = std::move(args);
    return words;
}

// Creates its object without a parent, so this is where a tree of UI objects starts.
CanvasParts Canvas(const CanvasSpec& spec) {
    auto& object = GameObject::Create(spec.Name);
    RectTransform::On(object);
    // Inside this namespace the plain name means the builder function, so the component type needs
    // `engine::` in front. The same goes for the other builders that share a component's name.
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.ReferenceResolution = spec.Reference;
    canvas.MatchWidthOrHeight = spec.Match;
    canvas.Mode = spec.Mode;
    canvas.SortOrder = spec.SortOrder;
    return {object, canvas};
}

// An object with no graphic of its own, for grouping and placing others. The controls below use it
// for their inner areas.
RectParts Rect(Parent parent, const RectSpec& spec) {
    auto& object = Made(spec.Name, parent.Object());
    auto& rect = *object.GetComponent<RectTransform>();
    spec.At.ApplyTo(rect);
    Arrange(object, spec.Layout);
    return {object, rect};
}

ImageParts Image(Parent parent, const ImageSpec& spec) {
    auto& object = Made(spec.Name, parent.Object());
    auto& image = object.AddComponent<engine::Image>();
    // A radius above zero draws a rounded shape in the given colour, and the spec's Sprite is then
    // ignored.
    if (spec.Radius > 0) {
        image.SetRounded(spec.Color, spec.Radius);
    } else {
        image.Sprite = spec.Sprite;
        image.Color = spec.Color;
    }
    // Tests whether an amount was given, not its value: a Fill of 0 still makes a filled image,
    // one that starts empty. It comes after SetRounded, so Filled is the type that stays.
    if (spec.Fill) {
        image.Type = ImageType::Filled;
        image.FillAmount = *spec.Fill;
    }
    image.PreserveAspect = spec.PreserveAspect;
    image.RaycastTarget = spec.RaycastTarget;
    // The follower is added only when there are sprites per language; other images do without the
    // extra component.
    if (!spec.LanguageSprites.empty()) object.AddComponent<LocalizedImage>().Sprites = spec.LanguageSprites;
    spec.At.ApplyTo(*object.GetComponent<RectTransform>());
    return {object, image};
}

RawImageParts RawImage(Parent parent, const RawImageSpec& spec) {
    auto& object = Made(spec.Name, parent.Object());
    spec.At.ApplyTo(*object.GetComponent<RectTransform>());
    auto& image = object.AddComponent<engine::RawImage>();
    image.Texture = spec.Texture;
    image.Color = spec.Color;
    image.PreserveAspect = spec.PreserveAspect;
    image.RaycastTarget = spec.RaycastTarget;
    return {object, image};
}

// `localized` in the result is null when the words are literal, so check it before changing the
// key or arguments.
TextParts Text(Parent parent, const TextSpec& spec) {
    auto& object = Made(spec.Name, parent.Object());
    auto& text = object.AddComponent<engine::Text>();
    spec.Style.ApplyTo(text);
    auto* localized = Say(object, text, spec.Text);
    spec.At.ApplyTo(*object.GetComponent<RectTransform>());
    return {object, text, localized};
}

// The image's object becomes the button itself, with the label as its child.
ButtonParts Button(Parent parent, const ButtonSpec& spec) {
    auto image = Image(parent, {.Name = spec.Name, .Color = spec.Color, .Radius = spec.Radius});
    auto& object = image.Object;
    // The default of 320 by 110 holds unless `At` sets a size at the end.
    RectTransform::On(object).SizeDelta = {320, 110};
    auto label = Text(object, {.Name = spec.LabelName, .Text = spec.Label, .At = spec.LabelAt, .Style = spec.Style});
    auto& button = object.AddComponent<engine::Button>();
    button.Colors = spec.Tints;
    button.Interactable = spec.Interactable;
    spec.At.ApplyTo(RectTransform::On(object));
    return {object, button, image.Image, label.Text, label.Localized};
}

SliderParts Slider(Parent parent, const SliderSpec& spec) {
    auto& object = Made(spec.Name, parent.Object());
    RectTransform::On(object).SizeDelta = {600, 64};
    // A transparent image over the whole slider catches touches between the track's edges.
    object.AddComponent<engine::Image>().Color = {1, 1, 1, 0};

    // At the default height of 64 the insets leave a bar 28 high, and a radius of 14 rounds its
    // ends fully. The fill area uses the same insets so that the fill covers the track exactly in
    // height.
    Image(object, {.Name = "Background", .Color = spec.Track, .Radius = 14, .At = Stretch(0, 18, 0, 18)});
    auto& fillArea = Rect(object, {.Name = "Fill Area", .At = Stretch(0, 18, 0, 18)}).Object;
    // Neither the fill nor the handle takes touches, so they do not get in the way of the slider's
    // own image.
    auto fill = Image(fillArea, {.Name = "Fill", .Color = spec.Fill, .Radius = 14, .RaycastTarget = false});
    auto& fillRect = RectTransform::On(fill.Object);
    // With both anchors at x = 0 the fill is as wide as SizeDelta, 28, and runs from -14 to 14
    // around the area's left edge. The 28 stays on top of whatever width the anchors span once
    // they move apart.
    fillRect.AnchorMin = {0, 0};
    fillRect.AnchorMax = {0, 1};
    fillRect.Pivot = {0, 0.5f};
    fillRect.SizeDelta = {28, 0};  // reaches under the handle's middle
    fillRect.AnchoredPosition = {-14, 0};

    auto& handleArea = Rect(object, {.Name = "Handle Slide Area", .At = Stretch()}).Object;
    auto handle = Image(handleArea, {.Name = "Handle", .Color = spec.Handle, .Radius = 32, .RaycastTarget = false});
    auto& handleRect = RectTransform::On(handle.Object);
    handleRect.AnchorMin = {0, 0};
    handleRect.AnchorMax = {0, 1};
    // The height follows the slider and only the width is fixed: at the default height the handle
    // is 64 by 64, and its radius of 32 makes it a circle. A slider of another height needs other
    // numbers here.
    handleRect.SizeDelta = {64, 0};

    auto& slider = object.AddComponent<engine::Slider>();
    // Plain pointers to the children's rectangles: the slider does not own them, so do not destroy
    // the fill or the handle while it is in use.
    slider.FillRect = &fillRect;
    slider.HandleRect = &handleRect;
    // A scale of 1 keeps the slider at its size while it is pressed; the toggle below shrinks a
    // little instead.
    slider.PressedScale = 1;
    slider.MinValue = spec.Min;
    slider.MaxValue = spec.Max;
    slider.WholeNumbers = spec.WholeNumbers;
    // Set after the range, the rounding and both rectangles, so the slider has them when the value
    // arrives. Setting up a start value is not a change to report, hence no notification.
    slider.SetValueWithoutNotify(spec.Value);
    spec.At.ApplyTo(RectTransform::On(object));
    return {object, slider, handle.Image};
}

ToggleParts Toggle(Parent parent, const ToggleSpec& spec) {
    auto& object = Made(spec.Name, parent.Object());
    RectTransform::On(object).SizeDelta = {360, 80};
    // Transparent and as large as the toggle, so a touch on the label or in the gap counts too,
    // not just one on the box.
    object.AddComponent<engine::Image>().Color = {1, 1, 1, 0};
    // The box is 72 wide and the label starts at 92, which leaves a gap of 20. The checkmark's
    // insets of 14 make it 44 by 44. Change these numbers together.
    auto box = Image(object, {.Name = "Box", .Color = spec.Box, .Radius = 18, .At = Place(Anchor::Left, {0, 0}, {72, 72})});
    auto mark = Image(box.Object, {.Name = "Checkmark", .Color = spec.Check, .Radius = 12, .At = Stretch(14, 14, 14, 14)});
    auto label = Text(object, {.Name = "Label", .Text = spec.Label, .At = Stretch(92, 0, 0, 0), .Style = spec.Style});
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.Checkmark = &mark.Object;
    toggle.PressedScale = 0.97f;
    // Comes after Checkmark is linked, so the start state has a mark to act on.
    toggle.SetIsOnWithoutNotify(spec.On);
    spec.At.ApplyTo(RectTransform::On(object));
    return {object, toggle, label.Text, label.Localized};
}

// The background image's object is the field itself. Text, hint and caret all fill one masked area
// inside it and lie on top of each other.
InputFieldParts InputField(Parent parent, const InputFieldSpec& spec) {
    auto& object = Image(parent, {.Name = spec.Name, .Color = spec.Background, .Radius = spec.Radius}).Object;
    RectTransform::On(object).SizeDelta = {600, 96};
    // Text longer than the field is cut at the edges of the room for it.
    auto& area = Rect(object, {.Name = "Text Area", .At = Stretch(28, 8, 28, 8)}).Object;
    area.AddComponent<RectMask>();
    auto text = Text(area, {.Name = "Text", .At = Stretch(), .Style = spec.Style});
    auto hint = Text(area, {.Name = "Placeholder", .At = Stretch(), .Style = spec.PlaceholderStyle});
    // Added before the caret object, whose overlay needs a pointer to it.
    auto& field = object.AddComponent<engine::InputField>();
    // Over the text: the selection and the caret.
    auto& caret = Rect(area, {.Name = "Caret", .At = Stretch()}).Object;
    caret.AddComponent<engine::InputFieldOverlay>().Field = &field;
    field.TextComponent = &text.Text;
    field.PlaceholderComponent = &hint.Text;
    field.CharacterLimit = spec.CharacterLimit;
    field.MultiLine = spec.MultiLine;
    LocalizedText* localized = nullptr;
    if (spec.Placeholder.Localized()) {
        // The follower sits on the field's object, not on the hint's, and Slot tells it to serve
        // the placeholder. Slot therefore has to be set before Show.
        localized = &object.AddComponent<LocalizedText>();
        localized->Key = spec.Placeholder.Key;
        localized->Args = spec.Placeholder.Args;
        localized->Slot = LocalizedSlot::Placeholder;
        localized->Show();
    } else {
        field.Placeholder = spec.Placeholder.Literal;
    }
    // Reads the field's placeholder back, so it must stay below both branches that provide it.
    hint.Text.SetText(field.Placeholder);
    spec.At.ApplyTo(RectTransform::On(object));
    return {object, field, text.Text, hint.Text, localized};
}

// Nests three objects: the scroll view takes the drags, the viewport cuts off what sticks out, and
// the content holds the items. Put items under the returned content, since the layout is added
// there.
ScrollViewParts ScrollView(Parent parent, const ScrollViewSpec& spec) {
    auto& object = Made(spec.Name, parent.Object());
    RectTransform::On(object).SizeDelta = {800, 600};
    // The background catches drags between the items too.
    object.AddComponent<engine::Image>().Color = spec.Background;
    auto& viewport = Rect(object, {.Name = "Viewport", .At = Stretch()}).Object;
    viewport.AddComponent<RectMask>();
    // Starts with no height at the viewport's top, as wide as the viewport; the fitter then gives
    // it the height its items ask for.
    auto& content = Rect(viewport, {.Name = "Content", .At = StretchTop(0)}).Object;
    content.AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    Arrange(content, spec.Layout);
    auto& scroll = object.AddComponent<ScrollRect>();
    scroll.Viewport = viewport.GetComponent<RectTransform>();
    scroll.Content = content.GetComponent<RectTransform>();
    scroll.Horizontal = spec.Horizontal;
    scroll.Vertical = spec.Vertical;
    spec.At.ApplyTo(RectTransform::On(object));
    return {object, scroll, content};
}

}  // namespace engine::ui
