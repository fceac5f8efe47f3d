#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <map>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Touchable.h"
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
};

struct Pointer {
    Vec2 start;
    Vec2 last;
    Ref<Selectable> pressed;  // the control the touch went down on
    Ref<ScrollRect> scroll;   // the scroll view that a drag would move
    bool dragging = false;
    bool sliding = false;     // a slider is being dragged
};

struct State {
    std::vector<Hit> hits, building;
    std::map<int, Pointer> pointers;
    Ref<InputField> focused;
    Ref<Selectable> hovered;
};

State& S() {
    static State state;
    return state;
}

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

void EventSystem::EndHits() { std::swap(S().hits, S().building); }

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

void EventSystem::PointerDown(int id, Vec2 screen) {
    auto& s = S();
    Pointer p;
    p.start = p.last = screen;
    GameObject* top = HitTest(screen);
    Selectable* control = UpFrom<Selectable>(top);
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
    if (Selectable* control = p.pressed.Get()) control->PointerUp(screen, p.sliding || Over(*control, screen));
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
}

}  // namespace engine
