#pragma once
#include <memory>
#include <string>

#include "app/menu/MenuChrome.h"
#include "engine/ui/Build.h"

// Pieces the detail screens and the sound panel are made of, so that they look alike.
namespace DetailLook {

namespace ui = engine::ui;

// A rounded card with a soft shadow a little below it (the shadow is a sibling made just
// before it, named after it).
ui::ImageParts Card(ui::Parent parent, const std::string& name, engine::Color color, ui::Placement at);

// A picture inside a frame, its proportions kept; the frame's ground shows around it.
ui::RawImageParts Picture(ui::Parent frame, const std::string& name, float inset);

// A slider big enough for a finger: a thick track, a round handle with a coloured ring, and
// a rectangle of `height` that takes the touch.
ui::SliderParts BigSlider(ui::Parent parent, const std::string& name, engine::Color fill, ui::Placement at,
                          float height);

// A scroll view of words a parent reads, laid out top to bottom; what goes in it goes under
// its Content.
ui::ScrollViewParts Reading(ui::Parent parent, const std::string& name, ui::Placement at, float spacing = 24);
// A text in a Reading view: it wraps at the view's width and is as tall as its lines.
engine::Text& ReadingText(engine::GameObject& content, const std::string& name, const ui::Words& words = {},
                          const ui::TextStyle& style = Styles::READING.WithBestFit(false));

// A round coloured button whose icon is always there (clear while its picture is missing),
// for a control whose picture changes.
ui::ButtonParts RoundIconButton(ui::Parent parent, const std::string& name, const std::string& icon,
                                engine::Color color, ui::Placement at);

// A wide rounded button with an icon on its left and a short bold label.
ui::ButtonParts LabelledButton(ui::Parent parent, const std::string& name, const std::string& icon,
                               const ui::Words& label, engine::Color color, ui::Placement at);

}  // namespace DetailLook
