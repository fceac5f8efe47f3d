#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <limits>
#include <map>
#include <unordered_map>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Touchable.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// A drag shorter than this (in canvas units) is still a tap.
constexpr float DRAG_THRESHOLD = 14;

struct Hit {
    GameObject* object;
    std::weak_ptr<LifeToken> token;
    RectF rect;
    RectF clip;
    // When it came on the screen: the real time of the first of the frames that have drawn it
    // since without a break.
    double shownAt = 0;
};

struct Pointer {
    Vec2 start;
    Vec2 last;
    Ref<Selectable> pressed;  // the control the touch went down on
    double pressedShownAt = 0;  // when that control's screen was shown, as the press began
    Ref<ScrollRect> scroll;   // the scroll view that a drag would move
    bool dragging = false;
    bool sliding = false;     // a slider is being dragged
};

struct State {
    std::vector<Hit> hits, building;
    std::map<int, Pointer> pointers;
    Ref<InputField> focused;
    Ref<Selectable> hovered;
    // Whether anything that takes touches has been drawn yet: what the first such frame shows
    // follows no other screen, so no press on it is aimed at one.
    bool shownBefore = false;
};

State& S() {
    static State state;
    return state;
}

bool SameObject(const Hit& a, const Hit& b) {
    // An address can be taken again by an object made after another was destroyed.
    return a.object == b.object && !a.token.expired() && !a.token.owner_before(b.token) && !b.token.owner_before(a.token);
}

// When the object was shown, by the hits of the last drawn frame; a time after every frame's
// when it is not among them (it is not on the screen).
double ShownAt(const GameObject& object) {
    for (const Hit& hit : S().hits)
        if (hit.object == &object && !hit.token.expired()) return hit.shownAt;
    return std::numeric_limits<double>::infinity();
}

// A touch on what came up less than SETTLE_SECONDS ago is aimed at the screen before it.
bool JustShown(const GameObject& object) { return Time::RealTime() - ShownAt(object) < EventSystem::SETTLE_SECONDS; }

template <class T>
T* UpFrom(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        if (auto* t = o->GetComponent<T>(); t && t->Enabled()) return t;
    return nullptr;
}

bool IsUnder(GameObject* object, const GameObject* ancestor) {
    for (GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Whether the point is still over `control`: the topmost hit is the control or below it.
bool Over(Selectable& control, Vec2 screen) {
    GameObject* top = EventSystem::HitTest(screen);
    return top && IsUnder(top, &control.gameObject());
}

float CanvasUnits(Vec2 a, Vec2 b, GameObject* at) {
    float scale = 1;
    if (at)
        if (auto* rt = at->GetComponent<RectTransform>()) scale = rt->ScreenScale().y;
    return (a - b).Length() / std::max(1e-6f, scale);
}

void TouchUi(GameObject* top) {
    // Touchable components on UI objects (an animal drawn as an image) hear the touch too.
    for (GameObject* o = top; o; o = o->Parent()) {
        std::vector<Touchable*> found;
        for (auto& c : o->Components())
            if (auto* t = dynamic_cast<Touchable*>(c.get()); t && c->IsActiveAndEnabled()) found.push_back(t);
        if (found.empty()) continue;
        auto token = o->Token();
        for (auto* t : found) {
            if (token.expired()) return;
            t->OnTouch();
        }
        return;
    }
}

}  // namespace

void EventSystem::BeginHits() { S().building.clear(); }

void EventSystem::AddHit(GameObject& object, const RectF& screen, const RectF& clip, bool) {
    S().building.push_back({&object, object.Token(), screen, clip});
}

void EventSystem::EndHits() {
    auto& s = S();
    const double now = s.shownBefore ? Time::RealTime() : -std::numeric_limits<double>::infinity();
    if (!s.building.empty()) s.shownBefore = true;
    // A frame mostly draws what the last one drew, in the same order; what moved in the order
    // is looked up, and the rest is new on the screen.
    std::unordered_map<const GameObject*, const Hit*> before;
    bool indexed = false;
    for (std::size_t i = 0; i < s.building.size(); ++i) {
        Hit& hit = s.building[i];
        hit.shownAt = now;
        const Hit* last = i < s.hits.size() && s.hits[i].object == hit.object ? &s.hits[i] : nullptr;
        if (!last) {
            if (!indexed) {
                for (const Hit& old : s.hits) before.emplace(old.object, &old);
                indexed = true;
            }
            if (auto it = before.find(hit.object); it != before.end()) last = it->second;
        }
        if (last && SameObject(*last, hit)) hit.shownAt = last->shownAt;
    }
    std::swap(s.hits, s.building);
}

std::vector<GameObject*> EventSystem::HitAll(Vec2 screen) {
    std::vector<GameObject*> out;
    const auto& hits = S().hits;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (it->token.expired()) continue;
        if (!it->rect.Contains(screen) || !it->clip.Contains(screen)) continue;
        if (!it->object->ActiveInHierarchy() || it->object->IsDestroyed()) continue;
        out.push_back(it->object);
    }
    return out;
}

GameObject* EventSystem::HitTest(Vec2 screen) {
    auto all = HitAll(screen);
    return all.empty() ? nullptr : all.front();
}

InputField* EventSystem::Focused() { return S().focused.Get(); }

void EventSystem::SetFocus(InputField* field) {
    auto& s = S();
    InputField* previous = s.focused.Get();
    if (previous == field) return;
    s.focused = field;
    if (previous) previous->OnEndEdit.Invoke(previous->GetText());
    if (field) {
        SDL_StartTextInput();
        if (auto* rt = field->gameObject().GetComponent<RectTransform>()) {
            const RectF r = rt->ScreenRect();
            SDL_Rect area{int(r.x), int(r.y), int(r.w), int(r.h)};
            SDL_SetTextInputRect(&area);
        }
    } else {
        SDL_StopTextInput();
    }
}

bool EventSystem::SettledAt(Vec2 screen) {
    GameObject* top = HitTest(screen);
    Selectable* control = UpFrom<Selectable>(top);
    return !top || !JustShown(control ? control->gameObject() : *top);
}

void EventSystem::PointerDown(int id, Vec2 screen) {
    auto& s = S();
    Pointer p;
    p.start = p.last = screen;
    GameObject* top = HitTest(screen);
    Selectable* control = UpFrom<Selectable>(top);
    // A press belongs to the screen that was shown when it began: one that lands on a screen
    // or a panel that has only just come up (the second tap of a double tap on the button that
    // opened it) presses nothing, scrolls nothing and is heard by nothing.
    if (!SettledAt(screen)) {
        s.pointers[id] = p;
        return;
    }
    if (InputField* focused = s.focused.Get(); focused && control != focused) SetFocus(nullptr);
    if (!top) {
        const Vec2 size = Canvas::ScreenSize();
        World::Touch(screen, size.x, size.y);
        s.pointers[id] = p;
        return;
    }
    // The nearest scroll view above the control (or the touched object) takes drags.
    p.scroll = UpFrom<ScrollRect>(control ? &control->gameObject() : top);
    if (p.scroll) p.scroll->StopMovement();
    if (control && control->IsInteractable()) {
        p.pressed = control;
        p.pressedShownAt = ShownAt(control->gameObject());
        control->PointerDown(screen);
        // A slider, and a focused text field (selecting by dragging), take the drag themselves.
        auto* field = dynamic_cast<InputField*>(control);
        p.sliding = dynamic_cast<Slider*>(control) != nullptr || (field && field->IsFocused());
    }
    s.pointers[id] = p;
    TouchUi(top);
}

void EventSystem::PointerMove(int id, Vec2 screen) {
    auto& s = S();
    auto it = s.pointers.find(id);
    if (it == s.pointers.end()) return;
    Pointer& p = it->second;
    p.last = screen;
    if (p.sliding && p.pressed) {
        p.pressed->PointerDrag(screen);
        return;
    }
    if (!p.dragging && p.scroll &&
        CanvasUnits(screen, p.start, &p.scroll->gameObject()) > DRAG_THRESHOLD) {
        // The finger moved far enough: it scrolls, and the press it began is off.
        p.dragging = true;
        if (p.pressed) p.pressed->PointerCancel();
        p.pressed.Reset();
        p.scroll->BeginDrag(p.start);
    }
    if (p.dragging && p.scroll) p.scroll->Drag(screen);
}

void EventSystem::PointerUp(int id, Vec2 screen) {
    auto& s = S();
    auto it = s.pointers.find(id);
    if (it == s.pointers.end()) return;
    Pointer p = it->second;
    s.pointers.erase(it);
    if (p.dragging && p.scroll) p.scroll->EndDrag();
    Selectable* control = p.pressed.Get();
    if (!control) return;
    // Its screen was left and shown again while the finger was down: the press began on the
    // screen before, and takes nothing on this one.
    if (ShownAt(control->gameObject()) != p.pressedShownAt) {
        control->PointerCancel();
        return;
    }
    control->PointerUp(screen, p.sliding || Over(*control, screen));
}

void EventSystem::Hover(Vec2 screen) {
    auto& s = S();
    Selectable* now = UpFrom<Selectable>(HitTest(screen));
    if (now == s.hovered.Get()) return;
    if (auto* before = s.hovered.Get()) before->SetHovered(false);
    s.hovered = now;
    if (now) now->SetHovered(true);
}

void EventSystem::Wheel(Vec2 screen, Vec2 steps) {
    GameObject* top = HitTest(screen);
    // A multi-line text field scrolls its own text.
    if (auto* field = UpFrom<InputField>(top); field && field->MultiLine) {
        field->ScrollLines(steps.y);
        return;
    }
    if (auto* scroll = UpFrom<ScrollRect>(top)) scroll->Scroll(steps);
}

void EventSystem::TextInput(const std::string& utf8) {
    if (auto* field = S().focused.Get()) field->Insert(utf8);
}

void EventSystem::TextEditing(const std::string& utf8) {
    if (auto* field = S().focused.Get()) field->SetComposition(utf8);
}

void EventSystem::KeyDown(Key key, bool shift) {
    InputField* field = S().focused.Get();
    if (!field) return;
    switch (key) {
        case Key::Backspace: field->Backspace(); break;
        case Key::Delete: field->Delete(); break;
        case Key::Left: field->MoveLeft(shift); break;
        case Key::Right: field->MoveRight(shift); break;
        case Key::Up: field->MoveUp(shift); break;
        case Key::Down: field->MoveDown(shift); break;
        case Key::Home: field->MoveHome(shift); break;
        case Key::End: field->MoveEnd(shift); break;
        case Key::SelectAll: field->SelectAll(); break;
        case Key::Copy: field->Copy(); break;
        case Key::Cut: field->Cut(); break;
        case Key::Paste: field->Paste(); break;
        case Key::Enter:
            if (field->MultiLine)
                field->Insert("\n");
            else
                field->Blur();
            break;
        case Key::Escape:
        case Key::Tab: field->Blur(); break;
    }
}

void EventSystem::Reset() {
    auto& s = S();
    s.hits.clear();
    s.building.clear();
    s.pointers.clear();
    s.focused.Reset();
    s.hovered.Reset();
    s.shownBefore = false;
}

}  // namespace engine
