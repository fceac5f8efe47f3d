/*
 * Builds ready-styled widgets by calling the engine's ui builders and then adjusting the objects
 * they return. Each function creates its objects under the given parent straight away and keeps no
 * state, so the order of calls matters only for siblings, where a later one is drawn over an
 * earlier one. Decorative images turn RaycastTarget off, which leaves touches to the control or
 * frame beneath them.
 */
#include "app/menu/DetailLook.h"

namespace DetailLook {

using engine::Anchor;
using engine::RectTransform;

ui::ImageParts Card(ui::Parent parent, const std::string& name, engine::Color color, ui::Placement at) {
    auto shadow = ui::Image(parent, {.Name = name + "Shadow", .Color = Palette::SHADOW, .Radius = Corners::PANEL,
                                     .RaycastTarget = false, .At = at});
    // Y grows upwards, so subtracting lowers the shadow by 8 from wherever `at` put it.
    RectTransform::On(shadow.Object).AnchoredPosition.y -= 8;
    return ui::Image(parent, {.Name = name, .Color = color, .Radius = Corners::PANEL, .At = at});
}

// The picture comes back without a texture; the caller assigns one through the returned parts.
ui::RawImageParts Picture(ui::Parent frame, const std::string& name, float inset) {
    return ui::RawImage(frame, {.Name = name, .PreserveAspect = true, .RaycastTarget = false,
                                .At = ui::Stretch(inset, inset, inset, inset)});
}

ui::SliderParts BigSlider(ui::Parent parent, const std::string& name, engine::Color fill, ui::Placement at,
                          float height) {
    auto slider = ui::Slider(parent, {.Name = name, .Track = Palette::MIST, .Fill = fill, .Handle = Palette::WHITE, .At = at});
    // The track and the handle sit in the middle of the touch rectangle.
    const float track = 28, handle = 84;
    // With a height of 120 the track is inset by 46 and the handle by 18 at top and bottom. A
    // height under 84 makes the handle's inset negative, so the knob reaches outside the touch
    // rectangle.
    const float trackInset = (height - track) / 2, handleInset = (height - handle) / 2;
    auto& object = slider.Object;
    // These lookups are dereferenced unchecked, so the names must match the children that
    // ui::Slider makes.
    RectTransform::On(*object.Child("Background")).Stretch(0, trackInset, 0, trackInset);
    RectTransform::On(*object.Child("Fill Area")).Stretch(0, trackInset, 0, trackInset);
    RectTransform::On(*object.Find("Fill Area/Fill")).SizeDelta.x = handle / 2;
    RectTransform::On(*object.Find("Fill Area/Fill")).AnchoredPosition.x = -handle / 4;
    RectTransform::On(*object.Child("Handle Slide Area")).Stretch(0, handleInset, 0, handleInset);
    RectTransform::On(slider.Handle.gameObject()).SizeDelta.x = handle;
    // A knob of the fill's colour with a white middle stands out on the white panels too.
    slider.Handle.SetRounded(fill, static_cast<int>(handle / 2));
    // The inset of 26 on the 84-wide knob leaves a white dot 32 across inside a ring 26 thick.
    ui::Image(slider.Handle, {.Name = "Dot", .Color = Palette::WHITE, .Radius = 1000, .RaycastTarget = false,
                              .At = ui::Stretch(26, 26, 26, 26)});
    return slider;
}

ui::ScrollViewParts Reading(ui::Parent parent, const std::string& name, ui::Placement at, float spacing) {
    return ui::ScrollView(parent, {.Name = name, .At = at, .Layout = ui::Column{.Spacing = spacing, .Padding = {0, 16, 0, 24}}});
}

engine::Text& ReadingText(engine::GameObject& content, const std::string& name, const ui::Words& words,
                          const ui::TextStyle& style) {
    return ui::Text(content, {.Name = name, .Text = words, .Style = style}).Text;
}

ui::ButtonParts RoundIconButton(ui::Parent parent, const std::string& name, const std::string& icon,
                                engine::Color color, ui::Placement at) {
    auto button = ui::Button(parent, {.Name = name, .Color = color, .Radius = 1000, .At = at});
    auto sprite = ArtSprite("menu/" + icon);
    // The icon object is made even without a sprite, so it can still be found by name; zero alpha
    // keeps it from showing as a plain block.
    ui::Image(button, {.Name = "Icon", .Sprite = sprite, .Color = sprite ? Palette::WHITE : engine::Color{1, 1, 1, 0},
                       .PreserveAspect = true, .RaycastTarget = false, .At = ui::Stretch(24, 24, 24, 24)});
    return button;
}

ui::ButtonParts LabelledButton(ui::Parent parent, const std::string& name, const std::string& icon,
                               const ui::Words& label, engine::Color color, ui::Placement at) {
    // Looked up before the button because it decides the label's left inset: the icon spans 36 to
    // 136, so the label starts at 150.
    auto sprite = ArtSprite("menu/" + icon);
    // Without its picture the label takes the middle.
    auto button = ui::Button(parent, {.Name = name, .Label = label, .Color = color, .Radius = 60, .At = at,
                                      .Style = Styles::BIG_BUTTON.WithSize(52),
                                      .LabelAt = ui::Stretch(sprite ? 150 : 36, 16, 36, 16)});
    // Without a sprite there is no "Icon" child at all, unlike in RoundIconButton.
    if (sprite)
        ui::Image(button, {.Name = "Icon", .Sprite = sprite, .PreserveAspect = true, .RaycastTarget = false,
                           .At = ui::Place(Anchor::Left, {36, 0}, {100, 100})});
    return button;
}

}  // namespace DetailLook
