// The battle's on-screen controls: the joystick's knob and axes, and the keys and controller buttons
// that drive the hero as the on-screen controls do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/hud/BattleControls.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "tests/battle/hero/HeroTest.h"
#include "tests/support/TestNames.h"

namespace thornvale::test {
namespace {

using thornvale::test::PrintTo;

using platform::Vec2;

// The run test below expects a speed of 5, which is move_speed here.
const AttributeDictionary kStats = {{"hp", 1000}, {"p_dmg", 100}, {"move_speed", 5}, {"atk_speed", 1}};

// The controls on a 1920 x 1080 screen, so that screen pixels are the canvas's units.
class OnScreenControls : public HeroTest {
public:
    // The order matters: the screen's size is set before the controls are built, and the layout is
    // updated before anything asks for a control's corners. No hero exists yet, so the tests that
    // need one call MakeHero themselves.
    OnScreenControls() {
        GetWorld().Service<platform::RenderService>().SetScreenSize({1920, 1080});
        controls = BattleControls::Build(GetWorld());
        GetWorld().Service<platform::UiSystem>().UpdateLayout();
        Frames(1);
    }
    // The centre of an on-screen control, in screen pixels.
    static Vec2 Centre(const platform::Component& control) {
        // The cast gives null for a transform that is not a RectTransform, and the result is used
        // unchecked, so only UI controls may be passed.
        auto* rect = dynamic_cast<const platform::RectTransform*>(&control.GetTransform());
        platform::Vec3 c[4];
        rect->GetWorldCorners(c);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 50) and
        // (300, 250) give (200, 150).
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Each call takes one frame, so a press and a following move are seen as separate steps and
    // not as one jump of the pointer.
    void PointerAt(Vec2 at, bool down) {
        In().SetMousePosition(at);
        In().SetMouseButton(0, down);
        Frames(1);
    }
    // Takes two frames, one with the pointer down and one with it up, since a click needs both.
    void TapOn(const platform::Component& control) {
        PointerAt(Centre(control), true);
        PointerAt(Centre(control), false);
    }
    // Reads the input service and not the hero's gate, so it works without a hero and after the
    // joystick is gone.
    float Horizontal() { return In().GetAxisRaw("Horizontal"); }
    float Vertical() { return In().GetAxisRaw("Vertical"); }

    BattleControls::Built controls;
};

// ---------------------------------------------------------------- the joystick

struct StickCase {
    const char* name;
    AxisToUse axes;
    float range;
    Vec2 drag;  // from the centre, in screen pixels
    // The expected offset from the centre; the expected axes are worked out from it and the range.
    Vec2 knob;
};

class JoystickKnob : public OnScreenControls, public ::testing::WithParamInterface<StickCase> {};

// The knob follows the finger within the range (a circle, or one axis), and the axes are its offset
// over the range.
TEST_P(JoystickKnob, FollowsTheFingerWithinItsRange) {
    JoystickPro& stick = *controls.joystick;
    // The case's settings replace those the controls were built with, and they must be in place
    // before the finger goes down.
    stick.m_axisToUse = GetParam().axes;
    stick.m_moveRange = GetParam().range;
    const Vec2 centre = Centre(stick);
    PointerAt(centre, true);
    // The drag is made in five equal steps of one frame: {150, 0} passes through 30, 60, 90 and
    // 120, so the knob is followed from inside the range to beyond it.
    for (int i = 1; i <= 5; ++i) PointerAt(centre + GetParam().drag * (i / 5.0f), true);
    EXPECT_TRUE(stick.PointerDowned());
    EXPECT_NEAR(stick.LocalPoint().x, GetParam().knob.x, 1e-3f);
    EXPECT_NEAR(stick.LocalPoint().y, GetParam().knob.y, 1e-3f);
    EXPECT_NEAR(stick.m_button->AnchoredPosition().x, GetParam().knob.x, 1e-3f);
    // The knob {60, -30} with range 100 gives the axes 0.6 and -0.3. A range of 0 must give zero
    // axes, and the test avoids dividing by it.
    const Vec2 axes = GetParam().range > 0 ? GetParam().knob * (1 / GetParam().range) : Vec2{};
    EXPECT_NEAR(Horizontal(), axes.x, 1e-4f);
    EXPECT_NEAR(Vertical(), axes.y, 1e-4f);
}

// Past the rim the drag is shortened but keeps its direction: {120, 160} is 200 long, so with
// range 100 it is halved to {60, 80}. With a single axis the other part is dropped first and the
// rest is cut to the range, which turns {150, 80} into {100, 0}.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickKnob,
    ::testing::Values(StickCase{"Inside", AxisToUse::Both, 100, {60, -30}, {60, -30}},
                      StickCase{"PastTheRim", AxisToUse::Both, 100, {150, 0}, {100, 0}},
                      StickCase{"PastTheRimAslant", AxisToUse::Both, 100, {120, 160}, {60, 80}},
                      StickCase{"OnlyHorizontal", AxisToUse::OnlyHorizontal, 100, {150, 80}, {100, 0}},
                      StickCase{"OnlyVertical", AxisToUse::OnlyVertical, 100, {150, -80}, {0, -80}},
                      StickCase{
                          "OnlyVerticalPastTheRim", AxisToUse::OnlyVertical, 100, {10, -150}, {0, -100}},
                      StickCase{"NoRange", AxisToUse::Both, 0, {150, 0}, {0, 0}}),
    CaseName{});

// A drag of {90, 120} is 150 long and should give the axes 0.6 and 0.8, whose length is 1. The
// slanted drag would show up axes that are limited one by one, and the joystick keeps the range it
// was built with.
TEST_F(OnScreenControls, ADragOf150GivesAnAxisLengthOfExactlyOne) {
    const Vec2 centre = Centre(*controls.joystick);
    PointerAt(centre, true);
    PointerAt(centre + Vec2{90, 120}, true);
    const float length = Vec2{Horizontal(), Vertical()}.Magnitude();
    EXPECT_NEAR(length, 1, 1e-5f);
}

// Letting go zeroes the axes in the same frame: a running hero stops four frames later.
TEST_F(OnScreenControls, ReleasingTheStickStopsTheHero) {
    MakeHero(kStats);
    const Vec2 centre = Centre(*controls.joystick);
    PointerAt(centre, true);
    PointerAt(centre + Vec2{150, 0}, true);
    Frames(5);
    ASSERT_EQ(State(), "Run");
    EXPECT_NEAR(Velocity().x, 5, 0.05f);
    // The release runs a frame of its own. With the two frames below, three have passed and the
    // hero must still run; after two more it must have stopped.
    PointerAt(centre + Vec2{150, 0}, false);
    EXPECT_FLOAT_EQ(Horizontal(), 0);
    EXPECT_FLOAT_EQ(controls.joystick->m_button->AnchoredPosition().x, 0);
    Frames(2);
    EXPECT_EQ(State(), "Run");
    Frames(2);
    EXPECT_EQ(State(), "Idle");
}

// Each way only makes its change; the test itself runs the single frame in which the joystick has
// to react.
struct LetGoCase {
    const char* name;
    std::function<void(OnScreenControls&)> letGo;
};

class JoystickLetGo : public OnScreenControls, public ::testing::WithParamInterface<LetGoCase> {};

// A joystick that can no longer hear the finger lift lets go by itself.
TEST_P(JoystickLetGo, TheAxesReturnToZero) {
    const Vec2 centre = Centre(*controls.joystick);
    PointerAt(centre, true);
    PointerAt(centre + Vec2{-150, 0}, true);
    // Shows that the stick was really held over, so the zeros below are a change. The mouse button
    // stays down to the end.
    ASSERT_FLOAT_EQ(Horizontal(), -1);
    GetParam().letGo(*this);
    Frames(1);
    // The axes are read from the input service because in one of the cases the joystick no longer
    // exists and must not be touched.
    EXPECT_FLOAT_EQ(Horizontal(), 0);
    EXPECT_FLOAT_EQ(Vertical(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, JoystickLetGo,
    ::testing::Values(
        LetGoCase{"Disabled", [](OnScreenControls& t) { t.controls.joystick->SetEnabled(false); }},
        LetGoCase{"Hidden",
                  [](OnScreenControls& t) { t.controls.joystick->GetGameObject().SetActive(false); }},
        LetGoCase{"Destroyed",
                  [](OnScreenControls& t) { t.GetWorld().Destroy(t.controls.joystick->GetGameObject()); }},
        LetGoCase{"WindowLosesFocus", [](OnScreenControls& t) { t.In().SetWindowFocused(false); }}),
    CaseName{});

// ---------------------------------------------------------------- every way to play

struct WayCase {
    const char* name;
    // Runs its own frames, so the state is compared as soon as it returns.
    std::function<void(OnScreenControls&)> press;
    const char* state;
};

class ControlWays : public OnScreenControls, public ::testing::WithParamInterface<WayCase> {};

// The keyboard and a controller drive each of the hero's actions as the on-screen controls do.
TEST_P(ControlWays, EachWayStartsTheSameState) {
    MakeHero(kStats);
    GetParam().press(*this);
    EXPECT_EQ(State(), GetParam().state);
}

// The key is down for exactly one frame. Its release is written afterwards but seen only when the
// next frame runs, so a caller that presses again has to run a frame in between.
void Key(OnScreenControls& t, platform::Key key) {
    t.In().SetKey(key, true);
    t.Frames(1);
    t.In().SetKey(key, false);
}
// The controller is connected before its button is pressed and stays connected afterwards; the
// release waits for the next frame, as with Key.
void Pad(OnScreenControls& t, platform::PadButton button) {
    t.In().SetPadConnected(true);
    t.In().SetPadButton(button, true);
    t.Frames(1);
    t.In().SetPadButton(button, false);
}
// Nothing is let go here: the run lasts only while its input is held, so the state is read with
// the control still down.
void Hold(OnScreenControls& t, const std::function<void()>& down) {
    down();
    t.Frames(3);
}

// Jump, attack and dash are started by a single press, while the run's cases go through Hold. The
// hero stands on the ground, hence the ground attack. Inputs left down do not reach the next case,
// because googletest builds a new fixture for each.
INSTANTIATE_TEST_SUITE_P(
    Actions, ControlWays,
    ::testing::Values(
        WayCase{"JumpOnScreen", [](OnScreenControls& t) { t.TapOn(*t.controls.jump); }, "Jump"},
        WayCase{"JumpSpace", [](OnScreenControls& t) { Key(t, platform::Key::Space); }, "Jump"},
        WayCase{"JumpSouth", [](OnScreenControls& t) { Pad(t, platform::PadButton::South); }, "Jump"},
        WayCase{"AttackOnScreen", [](OnScreenControls& t) { t.TapOn(*t.controls.attack); },
                "Attack On Ground"},
        WayCase{"AttackJ", [](OnScreenControls& t) { Key(t, platform::Key::J); }, "Attack On Ground"},
        WayCase{"AttackWest", [](OnScreenControls& t) { Pad(t, platform::PadButton::West); },
                "Attack On Ground"},
        WayCase{"DashOnScreen", [](OnScreenControls& t) { t.TapOn(*t.controls.dash); }, "Dash"},
        WayCase{"DashL", [](OnScreenControls& t) { Key(t, platform::Key::L); }, "Dash"},
        WayCase{"DashEast", [](OnScreenControls& t) { Pad(t, platform::PadButton::East); }, "Dash"},
        WayCase{"RunOnScreen",
                [](OnScreenControls& t) {
                    Vec2 c = OnScreenControls::Centre(*t.controls.joystick);
                    // The pointer is left down past the joystick's centre, so the stick stays
                    // pushed through the three frames that Hold adds.
                    Hold(t, [&] {
                        t.PointerAt(c, true);
                        t.PointerAt(c + Vec2{150, 0}, true);
                    });
                },
                "Run"},
        WayCase{"RunD", [](OnScreenControls& t) { Hold(t, [&] { t.In().SetKey(platform::Key::D, true); }); },
                "Run"},
        WayCase{"RunStick",
                [](OnScreenControls& t) {
                    Hold(t, [&] {
                        t.In().SetPadConnected(true);
                        t.In().SetPadAxis(platform::PadAxis::LeftX, 1);
                    });
                },
                "Run"},
        WayCase{"RunDpad",
                [](OnScreenControls& t) {
                    Hold(t, [&] { t.In().SetPadButton(platform::PadButton::DpadRight, true); });
                },
                "Run"},
        // The developer's K still jumps for a player.
        WayCase{"JumpK", [](OnScreenControls& t) { Key(t, platform::Key::K); }, "Jump"}),
    CaseName{});

// The flag picks the list of skill slots or of item slots, and slot is the index in that list,
// counted from 0 although the names count from 1.
struct SlotCase {
    const char* name;
    bool skill;
    int slot;
    platform::Key key;
    platform::PadButton pad;
};

class SlotShortcuts : public OnScreenControls, public ::testing::WithParamInterface<SlotCase> {};

// The slot's key and controller button press the slot as a tap on it does; a hidden or locked slot
// stays unpressed.
TEST_P(SlotShortcuts, TheKeyAndTheControllerButtonPressTheSlot) {
    const SlotCase& c = GetParam();
    platform::Button* button = c.skill ? controls.binder->m_listButtonUseSkill[c.slot]->m_button.Get()
                                       : controls.binder->m_listButtonUseItem[c.slot]->m_button.Get();
    // A slot that is not interactable takes no clicks, so it is unlocked first, whatever state it
    // was built in.
    button->SetInteractable(true);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    TapOn(*button);
    // The tap on the screen sets the measure: the key and the controller button must then add
    // exactly one click each.
    ASSERT_EQ(clicks, 1);
    Key(*this, c.key);
    // This frame lets the release be seen, so that the next press counts as a new one.
    Frames(1);
    EXPECT_EQ(clicks, 2);
    Pad(*this, c.pad);
    Frames(1);
    EXPECT_EQ(clicks, 3);
    // With the slot locked again the same key must leave the count at 3.
    button->SetInteractable(false);
    Key(*this, c.key);
    Frames(1);
    EXPECT_EQ(clicks, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SlotShortcuts,
    ::testing::Values(SlotCase{"Skill1", true, 0, platform::Key::U, platform::PadButton::North},
                      SlotCase{"Skill2", true, 1, platform::Key::I, platform::PadButton::LeftShoulder},
                      SlotCase{"Skill3", true, 2, platform::Key::O, platform::PadButton::RightShoulder},
                      SlotCase{"Skill4", true, 3, platform::Key::P, platform::PadButton::Back},
                      SlotCase{"Item1", false, 0, platform::Key::Num1, platform::PadButton::DpadUp},
                      SlotCase{"Item2", false, 1, platform::Key::Num2, platform::PadButton::DpadDown}),
    CaseName{});

// Jumping with Enter or the south button never presses a HUD button, whatever holds the focus.
TEST_F(OnScreenControls, TheControlsStayOutOfFocusNavigation) {
    MakeHero(kStats);
    platform::Button* slot = controls.binder->m_listButtonUseSkill[0]->m_button.Get();
    slot->SetInteractable(true);
    int clicks = 0;
    slot->onClick.AddListener([&] { ++clicks; });
    // The tap is what could hand the slot the focus, and it clicks the slot too, so the count goes
    // back to 0 before the keys are tried.
    TapOn(*slot);
    clicks = 0;
    // The arrows would move the focus and Enter would press the button that holds it, so a slot
    // open to navigation would be clicked here.
    for (platform::Key k : {platform::Key::Right, platform::Key::Up, platform::Key::Enter}) Key(*this, k);
    Pad(*this, platform::PadButton::South);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // Even the slot tapped above must not have kept the focus.
    EXPECT_EQ(GetWorld().Service<platform::UiSystem>().Focused(), nullptr);
    // With no selectable to reach, later key presses have nothing to move the focus to.
    EXPECT_TRUE(GetWorld().Service<platform::UiSystem>().ReachableSelectables().empty());
}

}  // namespace
}  // namespace thornvale::test
