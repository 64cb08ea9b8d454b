/*
 * Checks the translation of SDL events into the game's input state. A test fills in an SDL_Event,
 * Feed hands it straight to SdlInput without going through SDL's queue, and Frame steps the world
 * so the Input service's getters show the change. Feed's result tells whether the event was taken
 * as input. Tables of cases cover keys, mouse and controller buttons; the wheel, sticks, text and
 * unrelated events have tests of their own.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// Height that pointer positions are turned over against: SDL counts y from the top and the game
// from the bottom, so an SDL y of 20 becomes 700.
constexpr float kScreenHeight = 720;

// SDL events made by hand and fed to the translation, read back through the frame's snapshot.
class SdlEvents : public WorldTest {
protected:
    Input& GetInput() { return GetWorld().Service<Input>(); }
    bool Feed(const SDL_Event& e) { return sdl_.Handle(e, kScreenHeight); }
    void Frame() { GetWorld().Step(1.0 / 60.0); }

    static SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event MouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event PadButtonEvent(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    static SDL_Event PadAxisEvent(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }

    // The base class is constructed first, so the world already exists when this initializer asks
    // for its Input. The initializer runs once per test and Restart would not repeat it, so the
    // tests here keep to one world.
    SdlInput sdl_{GetInput()};
};

TEST_F(SdlEvents, KeysArriveByScancodeAndRepeatsAreIgnored) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // The table samples the ends of the letter, digit and function key ranges. SDL places the
    // scancode of 0 after 9 and not before 1, so 0 needs checking apart from the other digits.
    // Both Enter keys lead to the same Key.
    const Case cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RALT, Key::RightAlt},
        {SDL_SCANCODE_DOWN, Key::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        EXPECT_TRUE(Feed(KeyEvent(c.code, true)));
        Frame();
        EXPECT_TRUE(GetInput().GetKeyDown(c.key));
        Feed(KeyEvent(c.code, false));
        Frame();
        EXPECT_TRUE(GetInput().GetKeyUp(c.key));
        // A held key's repeats are no new presses.
        Feed(KeyEvent(c.code, true, /*repeat=*/true));
        Frame();
        // The key was released above, so a repeat event taken for a press would leave it held
        // here.
        EXPECT_FALSE(GetInput().GetKey(c.key));
    }
    // A key without a name of its own reaches none of the named ones.
    Feed(KeyEvent(SDL_SCANCODE_F13, true));
    Frame();
    EXPECT_FALSE(GetInput().GetKey(Key::F12));
    EXPECT_FALSE(GetInput().GetKey(Key::A));
}

TEST_F(SdlEvents, MouseButtonsAndThePointerCountedFromTheBottom) {
    struct Case {
        Uint8 button;
        int index;
    };
    // SDL numbers left, middle and right 1, 2 and 3, while the game counts left 0, right 1 and
    // middle 2. Just subtracting one from SDL's number would swap right and middle.
    for (const Case& c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}}) {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(Feed(MouseButton(c.button, true, 100, 20)));
        Frame();
        EXPECT_TRUE(GetInput().GetMouseButtonDown(c.index));
        // Button events carry a position of their own, which must reach the pointer without a
        // motion event: y 20 reads as 700, and the release at 700 reads as 20.
        EXPECT_EQ(GetInput().MousePosition(), Vec2(100, kScreenHeight - 20));
        Feed(MouseButton(c.button, false, 300, 700));
        Frame();
        EXPECT_TRUE(GetInput().GetMouseButtonUp(c.index));
        EXPECT_EQ(GetInput().MousePosition(), Vec2(300, kScreenHeight - 700));
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 710;
    Feed(motion);
    Frame();
    // 720 - 710 = 10, by the same turn as for button events.
    EXPECT_EQ(GetInput().MousePosition(), Vec2(5, 10));
    EXPECT_FALSE(GetInput().GetMouseButton(0));
}

TEST_F(SdlEvents, WheelStepsAddUpWithinAFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    EXPECT_TRUE(Feed(wheel));
    wheel.wheel.y = 2;
    Feed(wheel);
    Frame();
    // The steps of 1 and 2 arrived before the same frame and add up to 3. The following frame has
    // no wheel event and must read 0, so the sum does not carry over.
    EXPECT_FLOAT_EQ(GetInput().MouseScroll(), 3);
    Frame();
    EXPECT_FLOAT_EQ(GetInput().MouseScroll(), 0);
}

TEST_F(SdlEvents, ControllerButtonsByPosition) {
    struct Case {
        SDL_GameControllerButton sdl;
        PadButton pad;
    };
    // The face buttons are matched by where they sit: SDL's A is the lower one and becomes South,
    // whatever is printed on the controller.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::South},
        {SDL_CONTROLLER_BUTTON_B, PadButton::East},
        {SDL_CONTROLLER_BUTTON_X, PadButton::West},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.sdl));
        EXPECT_TRUE(Feed(PadButtonEvent(c.sdl, true)));
        Frame();
        EXPECT_TRUE(GetInput().GetPadButtonDown(c.pad));
        Feed(PadButtonEvent(c.sdl, false));
        Frame();
        EXPECT_FALSE(GetInput().GetPadButton(c.pad));
    }
    // A button without a place in the game's layout presses nothing.
    Feed(PadButtonEvent(SDL_CONTROLLER_BUTTON_GUIDE, true));
    Frame();
    // Guide has no PadButton to ask for, so the check goes through the general question.
    EXPECT_FALSE(GetInput().AnyKeyDown());
}

TEST_F(SdlEvents, ControllerSticksScaleToOne) {
    // Full deflection of 32767 has to read as 1, so that is the divisor. -16384 then gives about
    // -0.50002, which is why the y checks allow a small tolerance.
    Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -16384));
    Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, -32767));
    Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 0));
    Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));  // no trigger axis in the game
    Frame();
    EXPECT_FLOAT_EQ(GetInput().GetPadAxis(PadAxis::LeftX), 1);
    EXPECT_NEAR(GetInput().GetPadAxis(PadAxis::LeftY), -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(GetInput().GetPadAxis(PadAxis::RightX), -1);
    EXPECT_FLOAT_EQ(GetInput().GetPadAxis(PadAxis::RightY), 0);
    // The virtual axes are read from the same stick: x passes through, and y changes sign from
    // -0.5 to 0.5.
    EXPECT_FLOAT_EQ(GetInput().GetAxis("Horizontal"), 1);
    EXPECT_NEAR(GetInput().GetAxis("Vertical"), 0.5f, 1e-4f);  // the stick's y grows downwards
}

TEST_F(SdlEvents, OtherEventsAreNotInput) {
    SDL_Event e{};
    for (Uint32 type : {SDL_QUIT, SDL_WINDOWEVENT, SDL_RENDER_TARGETS_RESET}) {
        e.type = type;
        // False means the event was not taken as input.
        EXPECT_FALSE(Feed(e)) << type;
    }
    e.type = SDL_TEXTINPUT;
    // SDL keeps the text as UTF-8 in a fixed array inside the event, so the copy is bounded by the
    // array's size and ends with a null. The letter takes two bytes, so text beyond ASCII is
    // covered.
    SDL_strlcpy(e.text.text, "ă", sizeof(e.text.text));
    EXPECT_TRUE(Feed(e));
    Frame();
    EXPECT_EQ(GetInput().TextThisFrame(), "ă");
}

}  // namespace
