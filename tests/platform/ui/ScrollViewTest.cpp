#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

// A vertical view 400 high over content 1200 high: 800 units hidden; the view's top edge is at 500.
class Scrolling : public UiTest {
protected:
    Scrolling() {
        GameObject* canvas = Canvas();
        view = ui::AddScrollView(canvas, "list",
                                 ui::Place::At(ui::Anchor::BottomLeft, {100, 100}, {600, 400}), {0, 1200});
        view->onValueChanged.AddListener([this](Vec2 p) { changes.push_back(p); });
        Frame();
        changes.clear();
    }
    float ContentY() const { return view->content->AnchoredPosition().y; }
    ScrollView* view = nullptr;
    std::vector<Vec2> changes;
};

TEST_F(Scrolling, DragMovesTheContentAndTheNormalisedPosition) {
    view->inertia = false;
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-4f);  // at the top
    Drag({400, 300}, {400, 500});
    EXPECT_NEAR(ContentY(), 200, 0.5f);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.75f, 1e-3f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.75f, 1e-3f);
    // Without inertia the content stays where the finger left it.
    Frame(30);
    EXPECT_NEAR(ContentY(), 200, 0.5f);

    // Setting the position moves the content: 0 shows the bottom end.
    view->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 800, 1e-3f);
    Frame();
    EXPECT_NEAR(changes.back().y, 0, 1e-4f);
}

TEST_F(Scrolling, InertiaCarriesTheContentOnAndSlowsDown) {
    Drag({400, 200}, {400, 400}, 5);  // quick: 40 units a frame
    float atRelease = ContentY();
    EXPECT_GT(view->Velocity().y, 1000);
    Frame(10);
    float later = ContentY();
    EXPECT_GT(later, atRelease + 50);
    Frame(600);
    EXPECT_EQ(view->Velocity().y, 0);  // stopped, within the content's range
    EXPECT_LE(ContentY(), 800 + 0.5f);
    EXPECT_GE(view->VerticalNormalizedPosition(), -1e-3f);
}

TEST_F(Scrolling, PullingPastTheTopStretchesAndSpringsBack) {
    Drag({400, 300}, {400, 100}, 10, false);  // pull the content down 200 at its top end
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -200);  // rubber: less than the finger moved
    EXPECT_GT(view->VerticalNormalizedPosition(), 1);
    Release({400, 100});
    Frame(60);  // the spring returns within a second
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-3f);

    // Clamped views stop at their ends.
    view->movementType = ScrollView::MovementType::Clamped;
    Drag({400, 300}, {400, 100});
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(Scrolling, WheelScrollsAndHorizontalOnlyIgnoresVerticalDrags) {
    MoveTo({400, 300});
    GetInput().AddMouseScroll(-2);  // towards the player: down the list
    Frame();
    EXPECT_NEAR(ContentY(), 2 * view->scrollSensitivity, 1e-3f);

    view->vertical = false;
    view->horizontal = true;
    float y = ContentY();
    Drag({400, 300}, {400, 450});
    EXPECT_NEAR(ContentY(), y, 1e-3f);
}

}  // namespace
