/*
 * Checks that the named buttons in the table are pressed by their key and by their controller
 * button, and that no other listed name answers. The cases set raw device state; Pressed then
 * steps the world so the input picks it up, and joins the names that went down in that frame. A
 * separate test replaces a binding and checks that the old key has lost its effect.
 */
#include "platform/input/GameButtons.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestNames.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::CaseName;
using thornvale::test::PrintTo;
using thornvale::test::WorldTest;

namespace {

struct NamedButtonCase {
    const char* name;  // the button's
    Key key;
    PadButton pad;
};

class NamedButtons : public WorldTest, public ::testing::WithParamInterface<NamedButtonCase> {
protected:
    Input& GetInput() { return GetWorld().Service<Input>(); }
    // Which of the named buttons read pressed in the frame after the change.
    std::string Pressed() {
        // Steps first, because a raw change shows in the getters only after a frame. A second call
        // without a new change returns an empty string, as a press counts for one frame.
        GetWorld().Step(1.0 / 60.0);
        std::string out;
        // Attack, Dash and Jump have no case of their own but are still asked, so an input that
        // was bound to one of them as well would show up as an extra name and fail the comparison.
        for (const char* name : {"Skill 1", "Skill 2", "Skill 3", "Skill 4", "Item 1", "Item 2", "Pause",
                                 "Attack", "Dash", "Jump"})
            if (GetInput().GetButtonDown(name)) out += out.empty() ? name : std::string(", ") + name;
        return out;
    }
};

// Each named button answers its key and its controller button, and nothing else answers them.
TEST_P(NamedButtons, TheKeyAndTheControllerButtonPressItAlone) {
    GetInput().SetKey(GetParam().key, true);
    EXPECT_EQ(Pressed(), GetParam().name);
    GetInput().SetKey(GetParam().key, false);
    EXPECT_EQ(Pressed(), "");
    GetInput().SetPadButton(GetParam().pad, true);
    EXPECT_EQ(Pressed(), GetParam().name);
    EXPECT_TRUE(GetInput().GetButton(GetParam().name));
    GetInput().SetPadButton(GetParam().pad, false);
    EXPECT_EQ(Pressed(), "");
    EXPECT_FALSE(GetInput().GetButton(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Battle, NamedButtons,
                         ::testing::Values(NamedButtonCase{"Skill 1", Key::U, PadButton::North},
                                           NamedButtonCase{"Skill 2", Key::I, PadButton::LeftShoulder},
                                           NamedButtonCase{"Skill 3", Key::O, PadButton::RightShoulder},
                                           NamedButtonCase{"Skill 4", Key::P, PadButton::Back},
                                           NamedButtonCase{"Item 1", Key::Num1, PadButton::DpadUp},
                                           NamedButtonCase{"Item 2", Key::Num2, PadButton::DpadDown},
                                           NamedButtonCase{"Pause", Key::Escape, PadButton::Start}),
                         CaseName{});

class NamedButtonsBinding : public WorldTest {};

TEST_F(NamedButtonsBinding, ABindingCanBeReplaced) {
    auto& input = GetWorld().Service<Input>();
    // The new binding takes the place of the old one instead of adding to it: only F1 is given, so
    // Escape no longer presses the button.
    input.BindButton(GameButtons::kPause, {Key::F1}, {});
    input.SetKey(Key::Escape, true);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_FALSE(input.GetButtonDown(GameButtons::kPause));
    // Escape is still held at this point; being unbound, it does not keep the F1 press from
    // counting as new.
    input.SetKey(Key::F1, true);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_TRUE(input.GetButtonDown(GameButtons::kPause));
}

}  // namespace
