#pragma once
// The SDL backend of the input state: translates one SDL event into InputState calls (keys, mouse
// buttons, pointer motion with y flipped to a bottom-left origin, wheel, touch fingers scaled from
// SDL's 0..1 coordinates to pixels) and keeps Screen::width/height in step with window resizes.
// Takes the event as const void* so that only this backend's source includes SDL.
namespace engine {

class SdlInput {
public:
    SdlInput() = delete;
    // Returns true when the event was an input or window-size event it used.
    static bool HandleEvent(const void* sdlEvent);
};

}  // namespace engine
