#include "engine/ui/Widgets.h"

namespace engine {

GameObject& Widgets::Canvas(const std::string& name, Vec2 reference, float matchWidthOrHeight) {
    auto& object = GameObject::Create(name);
    RectTransform::On(object);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.ReferenceResolution = reference;
    canvas.MatchWidthOrHeight = matchWidthOrHeight;
    return object;
}

GameObject& Widgets::Rect(const std::string& name, GameObject& parent) {
    auto& object = GameObject::Create(name, &parent);
    RectTransform::On(object);
    return object;
}

engine::Image& Widgets::Image(const std::string& name, GameObject& parent, Color color, int radius) {
    auto& image = Rect(name, parent).AddComponent<engine::Image>();
    if (radius > 0)
        image.SetRounded(color, radius);
    else
        image.Color = color;
    return image;
}

engine::Text& Widgets::Label(const std::string& name, GameObject& parent, const std::string& text, int fontSize, Color color,
                     TextAnchor alignment) {
    auto& label = Rect(name, parent).AddComponent<Text>();
    label.Value = text;
    label.FontSize = fontSize;
    label.TextColor = color;
    label.Alignment = alignment;
    return label;
}

engine::Button& Widgets::Button(const std::string& name, GameObject& parent, const std::string& label, Color color, int radius,
                        Color labelColor) {
    auto& image = Image(name, parent, color, radius);
    auto& object = image.gameObject();
    RectTransform::On(object).SizeDelta = {320, 110};
    auto& text = Label("Label", object, label, 44, labelColor);
    text.Bold = true;
    text.BestFit = true;
    text.MinFontSize = 18;
    RectTransform::On(text.gameObject()).Stretch(20, 8, 20, 8);
    return object.AddComponent<engine::Button>();
}

engine::Slider& Widgets::Slider(const std::string& name, GameObject& parent, Color track, Color fill, Color handle) {
    auto& object = Rect(name, parent);
    RectTransform::On(object).SizeDelta = {600, 64};
    // A transparent image over the whole slider catches touches between the track's edges.
    object.AddComponent<engine::Image>().Color = {1, 1, 1, 0};

    auto& background = Image("Background", object, track, 14);
    RectTransform::On(background.gameObject()).Stretch(0, 18, 0, 18);

    auto& fillArea = Rect("Fill Area", object);
    RectTransform::On(fillArea).Stretch(0, 18, 0, 18);
    auto& fillImage = Image("Fill", fillArea, fill, 14);
    fillImage.RaycastTarget = false;
    auto& fillRect = RectTransform::On(fillImage.gameObject());
    fillRect.AnchorMin = {0, 0};
    fillRect.AnchorMax = {0, 1};
    fillRect.Pivot = {0, 0.5f};
    fillRect.SizeDelta = {28, 0};  // reaches under the handle's middle
    fillRect.AnchoredPosition = {-14, 0};

    auto& handleArea = Rect("Handle Slide Area", object);
    RectTransform::On(handleArea).Stretch(0, 0, 0, 0);
    auto& handleImage = Image("Handle", handleArea, handle, 32);
    handleImage.RaycastTarget = false;
    auto& handleRect = RectTransform::On(handleImage.gameObject());
    handleRect.AnchorMin = {0, 0};
    handleRect.AnchorMax = {0, 1};
    handleRect.SizeDelta = {64, 0};

    auto& slider = object.AddComponent<engine::Slider>();
    slider.FillRect = &fillRect;
    slider.HandleRect = &handleRect;
    slider.PressedScale = 1;
    return slider;
}

engine::Toggle& Widgets::Toggle(const std::string& name, GameObject& parent, const std::string& label, Color box, Color check) {
    auto& object = Rect(name, parent);
    RectTransform::On(object).SizeDelta = {360, 80};
    object.AddComponent<engine::Image>().Color = {1, 1, 1, 0};
    auto& boxImage = Image("Box", object, box, 18);
    RectTransform::On(boxImage.gameObject()).Place(Anchor::Left, {0, 0}, {72, 72});
    auto& mark = Image("Checkmark", boxImage.gameObject(), check, 12);
    RectTransform::On(mark.gameObject()).Stretch(14, 14, 14, 14);
    auto& text = Label("Label", object, label, 36, {0.15f, 0.15f, 0.2f, 1}, TextAnchor::MiddleLeft);
    RectTransform::On(text.gameObject()).Stretch(92, 0, 0, 0);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.Checkmark = &mark.gameObject();
    toggle.PressedScale = 0.97f;
    return toggle;
}

engine::InputField& Widgets::InputField(const std::string& name, GameObject& parent, const std::string& placeholder,
                                Color background) {
    auto& image = Image(name, parent, background, 24);
    auto& object = image.gameObject();
    RectTransform::On(object).SizeDelta = {600, 96};
    // Text longer than the field is cut at the edges of the room for it.
    auto& area = Rect("Text Area", object);
    RectTransform::On(area).Stretch(28, 8, 28, 8);
    area.AddComponent<RectMask>();
    auto& text = Label("Text", area, "", 38, {0.12f, 0.12f, 0.16f, 1}, TextAnchor::MiddleLeft);
    text.Wrap = false;
    RectTransform::On(text.gameObject()).Stretch();
    auto& hint = Label("Placeholder", area, placeholder, 38, {0.55f, 0.55f, 0.6f, 1}, TextAnchor::MiddleLeft);
    hint.Wrap = false;
    RectTransform::On(hint.gameObject()).Stretch();
    auto& field = object.AddComponent<engine::InputField>();
    field.Placeholder = placeholder;
    field.TextComponent = &text;
    field.PlaceholderComponent = &hint;
    return field;
}

engine::ScrollRect& Widgets::ScrollView(const std::string& name, GameObject& parent, Color background) {
    auto& object = Rect(name, parent);
    RectTransform::On(object).SizeDelta = {800, 600};
    // The background catches drags between the items too.
    object.AddComponent<engine::Image>().Color = background;
    auto& viewport = Rect("Viewport", object);
    RectTransform::On(viewport).Stretch();
    viewport.AddComponent<RectMask>();
    auto& content = Rect("Content", viewport);
    RectTransform::On(content).StretchTop(0);
    content.AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    auto& scroll = object.AddComponent<ScrollRect>();
    scroll.Viewport = viewport.GetComponent<RectTransform>();
    scroll.Content = content.GetComponent<RectTransform>();
    return scroll;
}

}  // namespace engine

