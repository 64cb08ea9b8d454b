#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

// Three buttons in a row under a fourth one, as a menu would lay them out.
class Focus : public UiTest {
protected:
    Focus() {
        canvas = Canvas();
        top = Make("top", {960, 800});
        left = Make("left", {560, 400});
        middle = Make("middle", {960, 400});
        right = Make("right", {1360, 400});
    }
    Button* Make(const std::string& name, Vec2 centre) {
        auto* b = ui::AddButton(
            canvas, name, ui::Place::At(ui::Anchor::BottomLeft, centre, {300, 120}).WithPivot({0.5f, 0.5f}),
            name);
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Selectable* Focused() { return Ui().Focused(); }

    GameObject* canvas;
    Button *top, *left, *middle, *right;
    std::vector<std::string> clicks;
};

TEST_F(Focus, ArrowsMoveBetweenButtonsAndEnterConfirms) {
    EXPECT_EQ(Focused(), nullptr);
    Key(platform::Key::Down);  // the first step focuses the control nearest the top-left
    EXPECT_EQ(Focused(), top);
    EXPECT_EQ(top->CurrentSelectionState(), SelectionState::Selected);
    Key(platform::Key::Down);
    EXPECT_EQ(Focused(), middle);
    Key(platform::Key::Left);
    EXPECT_EQ(Focused(), left);
    Key(platform::Key::Left);  // nothing further that way
    EXPECT_EQ(Focused(), left);
    Key(platform::Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
    EXPECT_EQ(top->CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(Focus, GameControllerStickRepeatsWhileHeld) {
    left->Select();
    GetInput().SetPadConnected(true);
    GetInput().SetPadAxis(PadAxis::LeftX, 0.9f);
    Frame();
    EXPECT_EQ(Focused(), middle);
    Frame(20);  // a third of a second: no repeat yet
    EXPECT_EQ(Focused(), middle);
    Frame(12);  // past half a second: one more step
    EXPECT_EQ(Focused(), right);
    GetInput().SetPadAxis(PadAxis::LeftX, 0);
    Frame();
    GetInput().SetPadButton(PadButton::South, true);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"right"}));
}

TEST_F(Focus, CoveredLockedAndUnnavigableButtonsAreSkipped) {
    middle->SetInteractable(false);
    right->navigation = Selectable::Navigation::None;  // a battle button
    left->Select();
    Key(platform::Key::Right);  // past the locked and the unnavigable ones, up to the right
    EXPECT_EQ(Focused(), top);

    // A popup's cover over everything: only the popup's own button is reachable.
    middle->SetInteractable(true);
    ui::AddImage(canvas, "cover", ui::Place::Fill(), {}, {0, 0, 0, 0.6f});
    Button* ok = Make("ok", {960, 600});
    auto reachable = Ui().ReachableSelectables();
    EXPECT_EQ(reachable, (std::vector<Selectable*>{ok}));
    Key(platform::Key::Up);  // from the covered focus, nothing lies that way
    EXPECT_EQ(Focused(), top);
    Key(platform::Key::Down);
    EXPECT_EQ(Focused(), ok);
    Ui().SetFocus(nullptr);
    Key(platform::Key::Left);  // with nothing focused, the first step lands on the one reachable button
    EXPECT_EQ(Focused(), ok);
}

}  // namespace
