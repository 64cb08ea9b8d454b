/*
 * Handle sorts each SDL event by type, translates its codes with the two mapping functions and
 * writes the result through Input's raw setters. Game code sees the effect after the next
 * Input::Snapshot. Controllers opened on the way are kept in pads_ and closed in the destructor.
 */
#include "platform/input/SdlInput.h"

#include "platform/input/Input.h"

namespace platform {
namespace {

// Scancodes name a key's physical place, not its letter in the user's layout. Letters, 1 to 9 and
// F1 to F12 run in the same order in SDL and in Key, so an offset is enough: SDL_SCANCODE_D is 3
// past A and gives Key::D. Reordering Key would break this.
Key KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, while Key has Num0 before Num1, so 0 can't join the range above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        default:
            // All unmapped keys share this value. It is a valid index in Input, so they still
            // register with AnyKeyDown.
            return Key::None;
    }
}

// When ok comes back false, the returned South is only a filler and must not be used. This happens
// for buttons without a counterpart, such as the guide button and the stick clicks.
PadButton PadFromSdl(Uint8 b, bool& ok) {
    ok = true;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            ok = false;
            return PadButton::South;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    // Each successful open added one entry, so each gets its matching close.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

bool SdlInput::Handle(const SDL_Event& e, float screenHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are dropped because SetKey marks a press on every down call; a held key
            // would otherwise keep firing GetKeyDown. The event still counts as handled.
            if (!e.key.repeat) input_.SetKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT:
            input_.AddText(e.text.text);
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Motion and button data are different members of SDL's event union, so the type
            // decides which one may be read.
            int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            // With a logical size set, SDL already reports logical coordinates.
            input_.SetMousePosition({static_cast<float>(mx), screenHeight - static_cast<float>(my)});
            if (e.type != SDL_MOUSEMOTION) {
                // The middle button and any extra side buttons all share index 2, which keeps the
                // index within Input's three.
                int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                input_.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            // Several wheel events within one frame add up in Input.
            input_.AddMouseScroll(static_cast<float>(e.wheel.y));
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event, which is a device index, as the open call expects. A failed open
            // returns null and is not stored, so the flag below depends on whether any controller
            // is held.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(c);
            input_.SetPadConnected(!pads_.empty());
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool ok;
            PadButton b = PadFromSdl(e.cbutton.button, ok);
            // Without the ok test, an unmapped button would act as South and trigger "Jump".
            if (ok) input_.SetPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's range is -32768 to 32767, so 16384 gives about 0.5 and the lowest value lands
            // just below -1. GetAxisRaw clamps that, but GetPadAxis returns it as it is.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input_.SetPadAxis(PadAxis::LeftX, v);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input_.SetPadAxis(PadAxis::LeftY, v);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) input_.SetPadAxis(PadAxis::RightX, v);
            // Trigger axes match none of the four tests and are dropped, though the event is still
            // reported as handled.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) input_.SetPadAxis(PadAxis::RightY, v);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform
