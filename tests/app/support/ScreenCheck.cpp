/*
 * Measures a laid-out screen and turns each broken limit into a line of text. Two walks feed the
 * checks: Collect gathers the rectangles of controls and free-standing texts for the bounds, size
 * and overlap tests, while Texts also goes inside controls, for fit and font size. Rectangles are
 * in pixels and are divided by the canvas scale before they meet a limit in units.
 */
#include "ScreenCheck.h"

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Display.h"

using engine::GameObject;
using engine::RectF;

namespace {

struct Shown {
    GameObject* Object;
    RectF Rect;
};

// Strict: an object is not under itself, and the climb ends at the root.
bool Under(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object->Parent(); o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Controls, and the texts that stand on their own; a control's insides are its own business.
void Collect(GameObject& object, std::vector<Shown>& out) {
    // An inactive object hides its whole branch, so its children are not visited.
    if (!object.ActiveSelf()) return;
    const bool control = object.GetComponent<engine::Selectable>() != nullptr;
    if (control || object.GetComponent<engine::Text>())
        out.push_back({&object, object.GetComponent<engine::RectTransform>()->ScreenRect()});
    if (control) return;
    for (auto& child : object.Children()) Collect(*child, out);
}

void Texts(GameObject& object, std::vector<engine::Text*>& out) {
    if (!object.ActiveSelf()) return;
    if (auto* text = object.GetComponent<engine::Text>()) out.push_back(text);
    for (auto& child : object.Children()) Texts(*child, out);
}

// The nearest canvas at or above the object gives the scale; without one, a pixel counts as a
// unit.
float PixelsPerUnit(GameObject& object) {
    for (GameObject* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>()) return canvas->ScaleFactor();
    return 1;
}

}  // namespace

std::vector<std::string> ScreenProblems(GameObject& screen, const ScreenLimits& limits) {
    std::vector<std::string> problems;
    const float scale = PixelsPerUnit(screen);
    const engine::Vec2 size = engine::Canvas::ScreenSize();
    const RectF whole(0, 0, size.x, size.y);

    std::vector<Shown> shown;
    Collect(screen, shown);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& a = shown[i];
        if (!whole.Contains(a.Rect, 0.5f)) problems.push_back(a.Object->Path() + " leaves the screen");
        // Half a unit is forgiven: with a limit of 120 and a scale of 2, a button 239 pixels wide
        // is 119.5 units and passes, while 238 pixels is 119 and is reported.
        if (a.Object->GetComponent<engine::Selectable>() &&
            (a.Rect.w / scale < limits.MinTarget - 0.5f || a.Rect.h / scale < limits.MinTarget - 0.5f))
            problems.push_back(fmt::format("{} is {:.0f} x {:.0f} units", a.Object->Path(), a.Rect.w / scale, a.Rect.h / scale));
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const auto& b = shown[j];
            // A text may hold other collected objects as children, and lying over one's own parent
            // is no fault.
            if (Under(a.Object, b.Object) || Under(b.Object, a.Object)) continue;
            const RectF overlap = a.Rect.Intersect(b.Rect);
            // Edges that merely touch or round into each other are let through: 0.5 by 1.5 pixels
            // is an area of 0.75, below 1.
            if (!overlap.Empty() && overlap.w * overlap.h >= 1)
                problems.push_back(a.Object->Path() + " overlaps " + b.Object->Path());
        }
    }

    std::vector<engine::Text*> texts;
    Texts(screen, texts);
    for (auto* text : texts) {
        if (text->GetText().empty()) continue;
        const std::string name = text->gameObject().Path() + " \"" + text->GetText() + "\"";
        if (!text->Fits()) problems.push_back(name + " does not fit");
        if (text->ShownFontSize() < limits.MinText) problems.push_back(fmt::format("{} is drawn at {}", name, text->ShownFontSize()));
    }
    return problems;
}

void SaveScreenshotIfAsked(const std::string& name) {
    const char* folder = std::getenv("ZAVIKOM_SCREENSHOTS");
    auto* display = engine::Display::Current();
    if (!folder || !*folder || !display) return;
    std::filesystem::create_directories(folder);
    std::string error;
    display->SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string(), error);
}
