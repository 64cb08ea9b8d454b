/*
 * Checks which UI object a mouse press, move, click or drag reaches, and in what order the
 * resulting events arrive. Tests build a small canvas, drive the pointer through helpers inherited
 * from UiTest, then compare what was recorded with an exact list. Button clicks are gathered by
 * name in the fixture's vector, so a missing, extra or misordered click fails the comparison. Raw
 * enter, exit, down, up and click events go through a logging component instead. Several tests
 * reuse the click vector for a second stage and clear it in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

// Writes every pointer event it receives into a shared log, as "<object>:<event>".
class EventLog : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
public:
    // Borrowed, not owned, and used without a null check: set it right after adding the component,
    // before the pointer moves.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

private:
    // An object named "inner" receiving a press appends "inner:down".
    void Add(const char* what) { log->push_back(GetGameObject().Name() + ":" + what); }
};

class Pointer : public UiTest {
protected:
    // Places are given by their lower-left corner, so the centre is shifted by half the size:
    // centre (500, 500) with size 400x200 starts at (300, 400). The name also serves as the
    // caption.
    Button* MakeButton(ui::Parent parent, const std::string& name, Vec2 centre, Vec2 size) {
        auto* b = ui::AddButton(parent, name,
                                ui::Place::At(ui::Anchor::BottomLeft, centre - size * 0.5f, size), name);
        // The name is captured by copy because the listener outlives this call and its reference
        // parameter.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(Pointer, ClickReachesTheTopmostTargetOnly) {
    GameObject* canvas = Canvas();
    // Spans x 300 to 700, while "above" spans 450 to 850: x 600 lies in both, x 350 in this one
    // alone.
    MakeButton(canvas, "below", {500, 500}, {400, 200});
    MakeButton(canvas, "above", {650, 500}, {400, 200});  // later sibling: drawn over "below"
    Click({600, 500});                                    // where both overlap
    Click({350, 500});                                    // "below" alone
    Click({1500, 900});                                   // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
    EXPECT_EQ(Ui().Raycast({650, 500})->Name(), "above");

    // A label over a button that catches the pointer passes the click up to the button.
    clicks.clear();
    // Until this is switched on the label lets the pointer through, which is why the raycast at
    // the same point found the button itself.
    Ui().Raycast({650, 500})->Find("Text")->GetComponent<Label>()->raycastTarget = true;
    EXPECT_EQ(Ui().Raycast({650, 500})->Name(), "Text");
    Click({650, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"above"}));
}

TEST_F(Pointer, CanvasGroupThatBlocksHidesWhatIsBehindIt) {
    GameObject* canvas = Canvas();
    MakeButton(canvas, "behind", {500, 500}, {300, 150});
    // Created after the button, so it lies over it, and it fills the whole canvas.
    auto* cover = ui::AddImage(canvas, "cover", ui::Place::Fill(), {}, Color::Clear());
    auto* group = cover->GetGameObject().AddComponent<CanvasGroup>();
    group->alpha = 0;  // invisible, yet it still swallows the pointer
    Click({500, 500});
    EXPECT_TRUE(clicks.empty());

    group->blocksRaycasts = false;  // lets the pointer through
    Click({500, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"behind"}));

    // A canvas sorted higher covers a lower one whatever the creation order.
    clicks.clear();
    // These two buttons share one rectangle on separate canvases, so the sorting order has to
    // decide between them.
    GameObject* low = Canvas(-5, "low");
    MakeButton(low, "low button", {1500, 300}, {200, 100});
    GameObject* high = Canvas(10, "high");
    MakeButton(high, "high button", {1500, 300}, {200, 100});
    Click({1500, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"high button"}));
}

TEST_F(Pointer, ClickNeedsPressAndReleaseOnTheSameTarget) {
    GameObject* canvas = Canvas();
    MakeButton(canvas, "a", {300, 300}, {200, 100});
    MakeButton(canvas, "b", {700, 300}, {200, 100});
    // "a" spans x 200 to 400 and "b" 600 to 800, so the release lands on a different button and
    // neither may click.
    Press({300, 300});
    Release({700, 300});
    EXPECT_TRUE(clicks.empty());
    // A tap shorter than a frame still clicks.
    GetInput().SetMousePosition({700, 300});
    // Press and release are both fed in before a single frame runs. Looking just at the button's
    // state at frame time would see it up and miss the tap.
    GetInput().SetMouseButton(0, true);
    GetInput().SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(Pointer, LockedButtonsDoNotClickButStillBlock) {
    GameObject* canvas = Canvas();
    // Larger than the locked button and beneath it at the click point; if the locked one let the
    // pointer through, "under" would show up in the list.
    MakeButton(canvas, "under", {400, 400}, {300, 300});
    Button* locked = MakeButton(canvas, "locked", {400, 400}, {200, 100});
    locked->SetInteractable(false);
    Click({400, 400});
    EXPECT_TRUE(clicks.empty());

    locked->SetInteractable(true);
    // The button's own flag is true again, so the disabled state below comes from the group on its
    // ancestor. Both must allow interaction.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    Frame();
    EXPECT_FALSE(locked->IsInteractable());
    EXPECT_EQ(locked->CurrentSelectionState(), SelectionState::Disabled);
    Click({400, 400});
    EXPECT_TRUE(clicks.empty());
    group->interactable = true;
    Click({400, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"locked"}));
}

TEST_F(Pointer, EnterExitDownUpAndClickInOrder) {
    std::vector<std::string> log;
    GameObject* canvas = Canvas();
    auto* outer =
        ui::AddImage(canvas, "outer", ui::Place::At(ui::Anchor::BottomLeft, {100, 100}, {400, 400}));
    // Placed from outer's corner, not the canvas's: 100 + 100 puts it at 200 to 300 on screen in
    // both directions.
    auto* inner = ui::AddImage(outer, "inner", ui::Place::At(ui::Anchor::BottomLeft, {100, 100}, {100, 100}));
    auto* other =
        ui::AddImage(canvas, "other", ui::Place::At(ui::Anchor::BottomLeft, {800, 100}, {100, 100}));
    // One shared log for the three objects, so the order of events between different objects is
    // checked too.
    for (Image* i : {outer, inner, other}) i->GetGameObject().AddComponent<EventLog>()->log = &log;

    MoveTo({150, 150});   // outer only
    // Inner is a child of outer, so entering it must not produce "outer:exit", nor may the way
    // back produce a second "outer:enter".
    MoveTo({250, 250});   // into inner: outer stays entered
    Click({250, 250});    // inner handles the press itself
    MoveTo({150, 150});   // back to outer
    // Leaving one object for another in a single move reports the exit before the enter.
    MoveTo({850, 150});   // over to other
    MoveTo({1500, 900});  // nowhere
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer:enter", "inner:enter", "inner:down", "inner:up", "inner:click",
                                        "inner:exit", "outer:exit", "other:enter", "other:exit"}));
}

TEST_F(Pointer, DraggingAScrollViewCancelsTheButtonsClick) {
    GameObject* canvas = Canvas();
    auto* view = ui::AddScrollView(canvas, "list",
                                   ui::Place::At(ui::Anchor::BottomLeft, {100, 100}, {600, 400}), {0, 1200});
    // With inertia the content would glide on after the release and the final position could not
    // be compared with the drag distance.
    view->inertia = false;
    // A row 50 below the content's top (the view's top, 500 on screen): its centre is at (400, 400).
    auto* row =
        ui::AddButton(view->content.Get(), "row", ui::Place::At(ui::Anchor::TopLeft, {50, -50}, {500, 100}));
    row->onClick.AddListener([this] { clicks.push_back("row"); });
    Ui().UpdateLayout();
    // A plain click must work first; it shows that the row can be hit, so the empty list after the
    // drag means the click was cancelled.
    Click({400, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"row"}));
    clicks.clear();
    Drag({400, 400}, {400, 600}, 10);
    EXPECT_TRUE(clicks.empty());
    // The finger went from y 400 to 600, and the content follows it one to one: 200.
    EXPECT_NEAR(view->content->AnchoredPosition().y, 200, 0.5f);
}

TEST_F(Pointer, MasksAndTurnedGraphicsAreNotHit) {
    GameObject* canvas = Canvas();
    auto* view = ui::AddScrollView(canvas, "list",
                                   ui::Place::At(ui::Anchor::BottomLeft, {100, 100}, {600, 400}), {0, 1200});
    // A row across the viewport's bottom edge (100): only its part inside the viewport is hit.
    auto* row =
        ui::AddButton(view->content.Get(), "row", ui::Place::At(ui::Anchor::TopLeft, {50, -380}, {500, 100}));
    Ui().UpdateLayout();
    // The row's top is 380 below the view's top at 500, so it spans y 20 to 120. At y 110 it is
    // inside the viewport; y 60 is still on the row but below the edge at 100, so nothing is hit.
    EXPECT_EQ(Ui().Raycast({400, 110}), &row->GetGameObject());
    EXPECT_EQ(Ui().Raycast({400, 60}), nullptr);

    // A card turned over shows (and is hit on) its back.
    // Turning about its centre.
    auto* card =
        ui::AddButton(canvas, "card",
                      ui::Place::At(ui::Anchor::BottomLeft, {1400, 500}, {300, 400}).WithPivot({0.5f, 0.5f}));
    auto* back = ui::AddImage(card, "back", ui::Place::Fill(), {}, Color::Blue());
    // Turned half round relative to the card, so exactly one of the two faces the viewer at the
    // angles used below.
    back->GetTransform().SetLocalEulerAngles({0, 180, 0});
    back->raycastTarget = true;
    // At 30 degrees the card faces the viewer and its back stands at 210, facing away. The back is
    // the later-drawn child, yet the ray must pass it by.
    card->GetTransform().SetLocalEulerAngles({0, 30, 0});
    EXPECT_EQ(Ui().Raycast({1400, 500})->Name(), "card");
    // At 150 degrees the card faces away and the back, at 330, faces the viewer. The test point is
    // the pivot, so it stays put while the card turns.
    card->GetTransform().SetLocalEulerAngles({0, 150, 0});
    EXPECT_EQ(Ui().Raycast({1400, 500})->Name(), "back");
}

// A screen canvas kept under a moved, scaled or turned object (a popup hung under its owner) is still
// laid out, drawn and hit in screen pixels.
TEST_F(Pointer, AScreenCanvasUnderAMovedObjectIsHitInScreenPixels) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 scale;
        Vec3 euler;
    } cases[] = {
        {"moved", {500, -300, 0}, {1, 1, 1}, {0, 0, 0}},
        {"scaled", {0, 0, 0}, {2, 0.5f, 1}, {0, 0, 0}},
        {"turned", {3, 1, 0}, {1, 1, 1}, {0, 180, 0}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh world, so the screen size and all objects are set up again; the
        // click list belongs to the fixture and is cleared by hand.
        Restart();
        SetScreen(1920, 1080);
        clicks.clear();
        GameObject* owner = GetWorld().CreateGameObject("owner");
        owner->GetTransform().SetPosition(c.position);
        owner->GetTransform().SetLocalScale(c.scale);
        owner->GetTransform().SetLocalEulerAngles(c.euler);
        GameObject* canvas = Canvas();
        // Without keeping the world position, the owner's transform would carry over to the canvas
        // if it were treated as an ordinary child: "moved" would put the button's centre at (1000,
        // 200).
        canvas->SetParent(owner, false);
        Button* ok = MakeButton(canvas, "ok", {500, 500}, {400, 200});
        Frame();
        // Same rectangle for all cases: centre (500, 500) less half of 400x200. The reference cast
        // throws if the button has no RectTransform.
        thornvale::test::ExpectRect(WorldRect(dynamic_cast<RectTransform&>(ok->GetTransform())),
                                    {300, 400, 400, 200});
        Click({500, 500});
        EXPECT_EQ(clicks, (std::vector<std::string>{"ok"})) << c.name;
    }
}

}  // namespace
