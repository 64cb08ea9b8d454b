/*
 * Checks buttons, toggles, sliders and progress bars through simulated input on a test canvas.
 * Each test places a control at a known centre, sends pointer moves, presses or keys to it, and
 * reads back its state and the look that follows from it. Where a look or a value changes over
 * time, the test runs frames at sixty a second before checking. Listeners record the changes a
 * control reports, which also shows which calls stay silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/AnimationTriggerTarget.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

// Stands in for an animator: records the triggers a button's animation look sends.
class TriggerLog : public Component, public AnimationTriggerTarget {
public:
    // Kept apart so a test can tell the trigger sent for a look from the resets that go with it.
    std::vector<std::string> set, reset;
    void SetTrigger(std::string_view n) override { set.emplace_back(n); }
    void ResetTrigger(std::string_view n) override { reset.emplace_back(n); }
};

class Controls : public UiTest {
protected:
    // Everything pinned by its centre from the canvas's lower-left corner.
    static ui::Place At(Vec2 centre, Vec2 size) {
        // With the pivot in the middle, the position is the control's centre and can be used
        // directly as a pointer position. A button at 500, 500 of size 300 by 100 covers 350 to
        // 650 across and 450 to 550 up.
        return ui::Place::At(ui::Anchor::BottomLeft, centre, size).WithPivot({0.5f, 0.5f});
    }
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
               std::fabs(a.a - b.a) < 1e-3f;
    }
};

TEST_F(Controls, ButtonLooksFollowThePointer) {
    Button* b = ui::AddButton(Canvas(), "ok", At({500, 500}, {300, 100}), "OK");
    Graphic* g = b->targetGraphic.Get();
    // With no fade time the tint changes at once, so it can be checked right after each input
    // without running frames.
    b->colors.fadeDuration = 0;
    EXPECT_TRUE(Near(g->TintColor(), b->colors.normalColor));
    MoveTo({500, 500});
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_TRUE(Near(g->TintColor(), b->colors.highlightedColor));
    Press({500, 500});
    EXPECT_TRUE(Near(g->TintColor(), b->colors.pressedColor));
    Release({500, 500});
    // After a click the button holds the focus (and the focused look).
    EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Selected);
    b->SetInteractable(false);
    EXPECT_TRUE(Near(g->TintColor(), b->colors.disabledColor));

    // The tint fades over the fade time on real time.
    b->SetInteractable(true);
    // Leaves the button while fades are still instant, so the slow fade set next begins from a
    // settled tint.
    MoveTo({1500, 900});
    b->colors.fadeDuration = 0.5f;
    MoveTo({500, 500});
    Color mid = g->TintColor();
    EXPECT_FALSE(Near(mid, b->colors.highlightedColor));
    // Forty frames are about 0.67 s, longer than the 0.5 s fade.
    Frame(40);
    EXPECT_TRUE(Near(g->TintColor(), b->colors.highlightedColor));
}

TEST_F(Controls, SpriteSwapAndAnimationLooks) {
    Button* b = ui::AddButton(Canvas(), "swap", At({500, 500}, {300, 100}), {}, "button normal");
    b->transition = Selectable::Transition::SpriteSwap;
    b->spriteState.pressedSprite = "button pressed";
    Press({500, 500});
    EXPECT_EQ(b->GetImage()->ActiveSprite(), "button pressed");
    Release({1500, 900});
    MoveTo({1500, 900});
    // The press has changed the button's state, so it is switched off and on again before the
    // normal sprite is expected back.
    b->SetInteractable(false);
    b->SetInteractable(true);
    EXPECT_EQ(b->GetImage()->ActiveSprite(), "button normal");

    Button* a = ui::AddButton(Canvas(), "anim", At({1200, 500}, {300, 100}));
    auto* log = a->GetGameObject().AddComponent<TriggerLog>();
    a->transition = Selectable::Transition::Animation;
    MoveTo({1200, 500});
    ASSERT_FALSE(log->set.empty());
    EXPECT_EQ(log->set.back(), "Highlighted");
    EXPECT_EQ(log->reset.size() % 5, 0u);  // every look resets the five triggers first
}

TEST_F(Controls, ToggleFlipsOnClickAndShowsItsMark) {
    Toggle* t = ui::AddToggle(Canvas(), "sao 1", At({500, 500}, {300, 60}), "1 sao", false);
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });
    Click({380, 500});  // on its box
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(t->graphic->Enabled());
    Click({380, 500});
    EXPECT_FALSE(t->IsOn());
    EXPECT_FALSE(t->graphic->Enabled());
    t->SetIsOnWithoutNotify(true);
    // The silent setter changed the state after the two clicks, and no third entry appears.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Controls, SliderFollowsPressDragAndKeys) {
    // 840 wide: the handle slides over the 800 between half-handle insets (100 .. 900).
    Slider* s = ui::AddSlider(Canvas(), "music", At({500, 500}, {840, 40}), 0.5f);
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Press({700, 500});
    // (700 - 100) / 800 = 0.75; the pointer's place along the handle's track sets the value, not
    // its place along the full width.
    EXPECT_NEAR(s->Value(), 0.75f, 1e-3f);
    // The fill's right edge and the handle follow the value.
    EXPECT_NEAR(s->fillRect->AnchorMax().x, 0.75f, 1e-3f);
    EXPECT_NEAR(WorldRect(*s->handleRect).Center().x, 700, 0.5f);
    MoveTo({200, 520});  // a drag starts at once (no threshold) and clamps
    // Position 50 lies left of the track's start at 100, so the value stops at exactly 0.
    MoveTo({50, 520});
    Release({50, 520});
    EXPECT_EQ(s->Value(), 0);
    // Keys go to the selected control, so the slider takes the focus first. One press of Right
    // then moves it from 0 to 0.1.
    s->Select();
    Key(platform::Key::Right);
    EXPECT_NEAR(s->Value(), 0.1f, 1e-4f);
    s->SetValueWithoutNotify(0.3f);
    ASSERT_GE(changes.size(), 3u);
    EXPECT_NEAR(changes.front(), 0.75f, 1e-3f);
    // The last reported value is still the key's 0.1, as setting 0.3 silently adds no entry.
    EXPECT_NEAR(changes.back(), 0.1f, 1e-4f);
}

TEST_F(Controls, ProgressBarMovesTowardsItsProgressOnRealTime) {
    ProgressBar* bar = ui::AddProgressBar(Canvas(), "loading", At({960, 100}, {1200, 40}));
    bar->speed = 1;  // a whole bar per second
    // Game time stands still here, so any movement of the bar must come from real time.
    GetWorld().GetTime().SetTimeScale(0);
    bar->SetProgress(0.9f);
    // Setting the progress only sets the goal; the shown value starts to move with the next
    // frames.
    EXPECT_EQ(bar->DisplayedProgress(), 0);
    Frame(30);
    EXPECT_NEAR(bar->DisplayedProgress(), 0.5f, 0.02f);
    EXPECT_NEAR(bar->fill->fillAmount, bar->DisplayedProgress(), 1e-6f);
    Frame(60);
    // The bar would pass 0.9 during these frames, so the exact match shows that it stops at its
    // goal without overshooting.
    EXPECT_EQ(bar->DisplayedProgress(), 0.9f);
    // Skips the movement: the fill changes in the same call, with no frame in between.
    bar->SetProgressImmediate(0.2f);
    EXPECT_EQ(bar->fill->fillAmount, 0.2f);
}

}  // namespace
