/*
 * Turns one SDL event into calls on the UI's EventSystem; Display::PollInput hands over each event
 * that is not a quit or a window event. Mouse positions pass through MouseToPixels, because SDL
 * gives them in window units while the frame may have more pixels. Nothing is remembered between
 * events, so the UI sees them in the order SDL queued them. Events without a case are dropped.
 */
#include <SDL.h>

#include "engine/ui/EventSystem.h"
#include "engine/window/Display.h"

namespace engine {

// The window's input as the UI takes it: the mouse in frame pixels, fingers, text and keys.
void Display::RouteInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A click SDL makes up from a touch carries SDL_TOUCH_MOUSEID. The finger cases
            // already report that touch, so letting it through would press twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                EventSystem::PointerDown(EventSystem::MOUSE, MouseToPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                EventSystem::PointerUp(EventSystem::MOUSE, MouseToPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The state holds the buttons down during the motion: with the left one held it is a
            // drag, otherwise only a hover.
            if (e.motion.state & SDL_BUTTON_LMASK)
                EventSystem::PointerMove(EventSystem::MOUSE, MouseToPixels(e.motion.x, e.motion.y));
            else
                EventSystem::Hover(MouseToPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With reversed scrolling SDL negates the amounts and says so here; a preciseY of -1.5
            // marked flipped goes on as 1.5.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            EventSystem::Wheel(MouseToPixels(e.wheel.mouseX, e.wheel.mouseY), {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come in window fractions; ids are unique per touch device.
            const Vec2 at{e.tfinger.x * Width(), e.tfinger.y * Height()};
            // SDL's finger id has 64 bits. The low 24 plus one fit an int, from 1 to 16777216, so
            // finger 0 becomes 1. Down, motion and up share the formula, which keeps a finger on
            // one pointer id.
            const int id = static_cast<int>((e.tfinger.fingerId & 0xFFFFFF) + 1);
            if (e.type == SDL_FINGERDOWN)
                EventSystem::PointerDown(id, at);
            else if (e.type == SDL_FINGERMOTION)
                EventSystem::PointerMove(id, at);
            else
                EventSystem::PointerUp(id, at);
            break;
        }
        case SDL_TEXTINPUT: EventSystem::TextInput(e.text.text); break;
        case SDL_TEXTEDITING: EventSystem::TextEditing(e.edit.text); break;
        case SDL_KEYDOWN: {
            const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            // A held key repeats its SDL_KEYDOWN, and repeats are not filtered, so holding
            // Backspace sends it again and again.
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: EventSystem::KeyDown(Key::Backspace); break;
                case SDLK_DELETE: EventSystem::KeyDown(shift ? Key::Cut : Key::Delete); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: EventSystem::KeyDown(Key::Enter); break;
                case SDLK_ESCAPE: EventSystem::KeyDown(Key::Escape); break;
                case SDLK_TAB: EventSystem::KeyDown(Key::Tab); break;
                case SDLK_LEFT: EventSystem::KeyDown(Key::Left, shift); break;
                case SDLK_RIGHT: EventSystem::KeyDown(Key::Right, shift); break;
                case SDLK_UP: EventSystem::KeyDown(Key::Up, shift); break;
                case SDLK_DOWN: EventSystem::KeyDown(Key::Down, shift); break;
                case SDLK_HOME: EventSystem::KeyDown(Key::Home, shift); break;
                case SDLK_END: EventSystem::KeyDown(Key::End, shift); break;
                case SDLK_INSERT:
                    if (ctrl) EventSystem::KeyDown(Key::Copy);
                    if (shift) EventSystem::KeyDown(Key::Paste);
                    break;
                // Through the app's clipboard, so that copy and paste work headless too.
                case SDLK_a:
                    // Without Ctrl the letter is ignored here, since typed characters arrive
                    // through SDL_TEXTINPUT.
                    if (ctrl) EventSystem::KeyDown(Key::SelectAll);
                    break;
                case SDLK_c:
                    if (ctrl) EventSystem::KeyDown(Key::Copy);
                    break;
                case SDLK_x:
                    if (ctrl) EventSystem::KeyDown(Key::Cut);
                    break;
                case SDLK_v:
                    if (ctrl) EventSystem::KeyDown(Key::Paste);
                    break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine
