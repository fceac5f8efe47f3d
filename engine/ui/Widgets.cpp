/*
 * Makes single controls by packing positional arguments into the options of the matching ui::
 * builder and returning a reference to one member of its result. Nothing is kept between calls,
 * and options that are not named here keep the builder's defaults. Canvas is the one method that
 * takes no parent.
 */
#include "engine/ui/Widgets.h"

namespace engine {

GameObject& Widgets::Canvas(const std::string& name, Vec2 reference, float matchWidthOrHeight) {
    return ui::Canvas({.Name = name, .Reference = reference, .Match = matchWidthOrHeight}).Object;
}

GameObject& Widgets::Rect(const std::string& name, GameObject& parent) { return ui::Rect(parent, {.Name = name}).Object; }

engine::Image& Widgets::Image(const std::string& name, GameObject& parent, Color color, int radius) {
    // The ui:: prefix is needed: inside this method a bare Image would find Widgets::Image itself.
    return ui::Image(parent, {.Name = name, .Color = color, .Radius = radius}).Image;
}

engine::Text& Widgets::Label(const std::string& name, GameObject& parent, const std::string& text, int fontSize, Color color,
                             TextAnchor alignment) {
    // Designated initializers must follow the order in which the option fields are declared, so
    // reordering those fields breaks calls like this one.
    return ui::Text(parent, {.Name = name, .Text = text, .Style = {.Size = fontSize, .Color = color, .Align = alignment}}).Text;
}

engine::Button& Widgets::Button(const std::string& name, GameObject& parent, const std::string& label, Color color, int radius,
                                Color labelColor) {
    // The label's style starts from ui::BUTTON_LABEL and takes labelColor, while Label above names
    // size, colour and alignment itself.
    return ui::Button(parent, {.Name = name,
                               .Label = label,
                               .Color = color,
                               .Radius = radius,
                               .Style = ui::BUTTON_LABEL.WithColor(labelColor)})
        .Button;
}

engine::Slider& Widgets::Slider(const std::string& name, GameObject& parent, Color track, Color fill, Color handle) {
    return ui::Slider(parent, {.Name = name, .Track = track, .Fill = fill, .Handle = handle}).Slider;
}

engine::Toggle& Widgets::Toggle(const std::string& name, GameObject& parent, const std::string& label, Color box, Color check) {
    return ui::Toggle(parent, {.Name = name, .Label = label, .Box = box, .Check = check}).Toggle;
}

engine::InputField& Widgets::InputField(const std::string& name, GameObject& parent, const std::string& placeholder,
                                        Color background) {
    return ui::InputField(parent, {.Name = name, .Placeholder = placeholder, .Background = background}).Field;
}

engine::ScrollRect& Widgets::ScrollView(const std::string& name, GameObject& parent, Color background) {
    return ui::ScrollView(parent, {.Name = name, .Background = background}).Scroll;
}

}  // namespace engine
