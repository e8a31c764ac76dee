/*
 * Turns SDL events into engine input state, one event per call and with no state of its own.
 * HandleEvent switches on the event type, and small helpers map SDL's key codes, button numbers
 * and downward y axis to the engine's. Results go to InputState, Input::touchSupported and Screen.
 * Pointer and finger conversion reads the Screen size that earlier resize events stored, so events
 * must be handled in the order they arrive.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// An empty result means the key has no name here, and the caller then ignores it. The views point
// at static text, so they stay valid after the return.
std::string_view KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
        // Letter key codes are consecutive, so the offset picks the letter: SDLK_c - SDLK_a is 2,
        // giving "c".
        return kLetters.substr(static_cast<std::size_t>(key - SDLK_a), 1);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        static constexpr std::string_view kDigits = "0123456789";
        return kDigits.substr(static_cast<std::size_t>(key - SDLK_0), 1);
    }
    switch (key) {
        case SDLK_SPACE:
            return "space";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_RETURN:
            return "return";
        case SDLK_LSHIFT:
            return "left shift";
        case SDLK_TAB:
            return "tab";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_LALT:
            return "left alt";
        case SDLK_LCTRL:
            return "left ctrl";
        default:
            return {};
    }
}

// SDL numbers the middle button 2 and the right one 3, the reverse of the order used here, so
// subtracting one would swap them. Other buttons give -1.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// With a height of 720, y = 0 at the top becomes 720 and y = 700 becomes 20.
float FlipY(float y) { return static_cast<float>(Screen::height) - y; }

}  // namespace

// The pointer must refer to an SDL_Event, since the cast can't check it; null returns false.
bool SdlInput::HandleEvent(const void* sdlEvent) {
    if (!sdlEvent) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // held keys repeat in SDL; the state is already "held"
            std::string_view name = KeyName(e.key.keysym.sym);
            if (name.empty()) return false;
            if (e.type == SDL_KEYDOWN)
                InputState::KeyDown(name);
            else
                InputState::KeyUp(name);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // touches arrive as finger events too
            int b = ButtonIndex(e.button.button);
            if (b < 0) return false;
            // Moving first puts the pointer at the click's position before the button changes,
            // even if no motion event preceded it.
            InputState::MoveMouse(static_cast<float>(e.button.x), FlipY(static_cast<float>(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                InputState::MouseDown(b);
            else
                InputState::MouseUp(b);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            InputState::MoveMouse(static_cast<float>(e.motion.x), FlipY(static_cast<float>(e.motion.y)));
            return true;
        case SDL_TEXTINPUT:
            InputState::TypeText(e.text.text);
            return true;
        case SDL_MOUSEWHEEL: {
            float steps = static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            InputState::Wheel(steps);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Input::touchSupported = true;
            int id = static_cast<int>(e.tfinger.fingerId);
            float x = e.tfinger.x * static_cast<float>(Screen::width);
            // Scaled to pixels before flipping: 0.25 at height 800 is 200, then 600.
            float y = FlipY(e.tfinger.y * static_cast<float>(Screen::height));
            if (e.type == SDL_FINGERDOWN)
                InputState::TouchBegin(id, x, y);
            else if (e.type == SDL_FINGERMOTION)
                InputState::TouchMove(id, x, y);
            else
                InputState::TouchEnd(id, x, y);
            return true;
        }
        case SDL_WINDOWEVENT:
            // SDL can send both events for one resize; the second just stores the same size again.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                Screen::width = e.window.data1;
                Screen::height = e.window.data2;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
