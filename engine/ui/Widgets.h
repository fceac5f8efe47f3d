#pragma once
#include <string>

#include "engine/ui/Build.h"

namespace engine {

// Short positional forms of the builders in engine/ui/Build.h, for code that makes one bare
// control and places it itself (tests, benchmarks). Each returns the control's main component;
// the trees, names and defaults are the builders':
//   a canvas root;
//   a plain rectangle; an image, rounded when `radius` > 0; a text;
//   a button: a rounded Image with a Text child "Label";
//   a slider: "Background", "Fill Area/Fill", "Handle Slide Area/Handle";
//   a toggle: "Box/Checkmark" and a "Label";
//   a text field: "Text Area/Text" and "Text Area/Placeholder" on a rounded background;
//   a scroll view: "Viewport" (masked) holding "Content", which hangs from the top and grows
//   to fit what a layout on it places.
// Screens use the builders, which also place, style and localize in the same expression.
struct Widgets {
    static GameObject& Canvas(const std::string& name, Vec2 reference = {1920, 1080}, float matchWidthOrHeight = 0.5f);
    static GameObject& Rect(const std::string& name, GameObject& parent);
    static engine::Image& Image(const std::string& name, GameObject& parent, Color color, int radius = 0);
    static engine::Text& Label(const std::string& name, GameObject& parent, const std::string& text, int fontSize = 36,
                               Color color = {0.1f, 0.1f, 0.1f, 1}, TextAnchor alignment = TextAnchor::MiddleCenter);
    static engine::Button& Button(const std::string& name, GameObject& parent, const std::string& label, Color color,
                                  int radius = 28, Color labelColor = {1, 1, 1, 1});
    static engine::Slider& Slider(const std::string& name, GameObject& parent, Color track, Color fill, Color handle);
    static engine::Toggle& Toggle(const std::string& name, GameObject& parent, const std::string& label, Color box, Color check);
    static engine::InputField& InputField(const std::string& name, GameObject& parent, const std::string& placeholder,
                                          Color background = {1, 1, 1, 1});
    static engine::ScrollRect& ScrollView(const std::string& name, GameObject& parent, Color background = {0, 0, 0, 0});
};

}  // namespace engine
