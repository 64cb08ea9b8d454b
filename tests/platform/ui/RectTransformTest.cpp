#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::ExpectRect;
using thornvale::test::UiTest;

namespace {

class RectTransforms : public UiTest {};

// Screen rectangles (pixels from the bottom left) of anchored rectangles at two window shapes: the
// canvas keeps the 1920x1080 layout visible and gives extra room to the anchors.
TEST_F(RectTransforms, AnchoredRectanglesFollowTheWindow) {
    GameObject* canvas = Canvas();
    auto* corner = ui::AddRect(canvas, "corner", ui::Place::At(ui::Anchor::TopLeft, {20, -20}, {200, 100}));
    auto* bar = ui::AddRect(canvas, "bar", ui::Place::StretchTop(80, 0, 10));
    auto* centre = ui::AddRect(canvas, "centre", ui::Place::At(ui::Anchor::Center, {0, 0}, {600, 300}));
    auto* foot = ui::AddRect(canvas, "foot", ui::Place::At(ui::Anchor::BottomRight, {-40, 40}, {300, 120}));
    auto* inner = ui::AddRect(bar, "inner", ui::Place::Fill(5));

    struct Case {
        Vec2 screen;
        Rect corner, bar, centre, foot, inner;
    };
    const Case cases[] = {
        // Same shape as the reference: half size, scale 0.5.
        {{960, 540},
         {10, 480, 100, 50},
         {5, 500, 950, 40},
         {330, 195, 300, 150},
         {790, 20, 150, 60},
         {7.5f, 502.5f, 945, 35}},
        // Taller (5:4): scale 2/3 fits the width, the canvas grows to 1920x1536 units.
        {{1280, 1024},
         {13.3333f, 944, 133.3333f, 66.6667f},
         {6.6667f, 970.6667f, 1266.6667f, 53.3333f},
         {440, 412, 400, 200},
         {1053.3333f, 26.6667f, 200, 80},
         {10, 974, 1260, 46.6667f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen);
        SetScreen(c.screen.x, c.screen.y);
        ExpectRect(WorldRect(*corner), c.corner);
        ExpectRect(WorldRect(*bar), c.bar);
        ExpectRect(WorldRect(*centre), c.centre);
        ExpectRect(WorldRect(*foot), c.foot);
        ExpectRect(WorldRect(*inner), c.inner);
        // Positions in canvas units do not change with the window.
        EXPECT_EQ(corner->AnchoredPosition(), (Vec2{20, -20}));
        EXPECT_EQ(foot->AnchoredPosition(), (Vec2{-40, 40}));
    }
    EXPECT_NEAR(canvas->GetComponent<platform::Canvas>()->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
}

TEST_F(RectTransforms, ScaleModes) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, ScreenMatchMode::Expand, 0, 1},
        {{2560, 1080}, ScreenMatchMode::Expand, 0, 1},         // a wide phone keeps the height
        {{1280, 1024}, ScreenMatchMode::Expand, 0, 2.0f / 3},  // a 5:4 screen keeps the width
        {{1280, 1024}, ScreenMatchMode::Shrink, 0, 1024.0f / 1080},
        {{2560, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {{2560, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0, 4.0f / 3},
        {{0, 0}, ScreenMatchMode::Expand, 0, 1},  // no window yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(platform::Canvas::ScaleFor(c.screen, {1920, 1080}, c.mode, c.match), c.scale, 1e-5f)
            << c.screen << " mode " << static_cast<int>(c.mode);
}

TEST_F(RectTransforms, MovingTheTransformIsTakenIntoTheAnchoredPosition) {
    GameObject* canvas = Canvas();
    auto* box = ui::AddRect(canvas, "box", ui::Place::At(ui::Anchor::BottomLeft, {100, 50}, {200, 100}));
    // A tween of the world position writes the transform; the anchored position follows it.
    box->SetPosition({400, 300, 0});
    EXPECT_EQ(box->AnchoredPosition(), (Vec2{400, 300}));
    // And stays put when the window (so the canvas) changes.
    SetScreen(960, 540);
    EXPECT_EQ(box->AnchoredPosition(), (Vec2{400, 300}));
    ExpectRect(WorldRect(*box), {200, 150, 100, 50});

    // Reparenting with the world position kept re-reads the anchored position in the new parent.
    auto* holder = ui::AddRect(canvas, "holder", ui::Place::At(ui::Anchor::Center, {0, 0}, {400, 400}));
    box->SetParent(holder, true);
    ExpectRect(WorldRect(*box), {200, 150, 100, 50});
    // The holder's centre is at canvas (0, 0); the box's corner sits 560 left and 240 below it, which
    // is (-360, -40) from the holder's lower-left corner.
    EXPECT_NEAR(box->AnchoredPosition().x, -360, 1e-3f);
    EXPECT_NEAR(box->AnchoredPosition().y, -40, 1e-3f);

    // Reparenting without keeping the world position keeps the anchored position instead.
    auto* corner = ui::AddRect(canvas, "corner", ui::Place::At(ui::Anchor::TopRight, {-10, -10}, {100, 100}));
    box->SetParent(corner, false);
    EXPECT_NEAR(box->AnchoredPosition().x, -360, 1e-3f);
    ExpectRect(WorldRect(*box), {(1920 - 10 - 100 - 360) * 0.5f, (1080 - 10 - 100 - 40) * 0.5f, 100, 50});
}

TEST_F(RectTransforms, PivotMovesTheRectangleAroundAFixedPoint) {
    GameObject* canvas = Canvas();
    // The objective banner slides by its pivot: anchored position fixed, rectangle moving.
    auto* banner = ui::AddRect(canvas, "banner", ui::Place::At(ui::Anchor::Right, {0, 0}, {500, 100}));
    banner->SetPivot({1, 0.5f});
    ExpectRect(WorldRect(*banner), {1420, 490, 500, 100});
    banner->SetPivot({0, 0.5f});
    ExpectRect(WorldRect(*banner), {1920, 490, 500, 100});
    EXPECT_EQ(banner->AnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RectTransforms, OffsetsAndEdges) {
    GameObject* canvas = Canvas();
    auto* r = ui::AddRect(canvas, "r", ui::Place::Fill());
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    ExpectRect(WorldRect(*r), {10, 20, 1920 - 40, 1080 - 60});
    EXPECT_EQ(r->OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(r->OffsetMax(), (Vec2{-30, -40}));

    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 200);
    Rect w = WorldRect(*r);
    EXPECT_NEAR(w.YMax(), 1080 - 15, 1e-3f);
    EXPECT_NEAR(w.height, 200, 1e-3f);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(r->Size().x, 500, 1e-3f);
}

// Fighters' layout boxes live in the world without a canvas: size is the size delta, in world units.
TEST_F(RectTransforms, WorldLayoutBoxWithoutCanvas) {
    GameObject* monster = GetWorld().CreateGameObject("monster");
    monster->GetTransform().SetPosition({5, 2, 0});
    monster->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* boxObject = GetWorld().CreateGameObject("attack box", monster);
    auto* box = boxObject->UseTransform<RectTransform>();
    box->SetSizeDelta({1.5f, 1});
    box->SetAnchoredPosition({0.5f, 0});
    EXPECT_EQ(box->Size(), (Vec2{1.5f, 1}));
    EXPECT_NEAR(box->Position().x, 6, 1e-5f);
    ExpectRect(WorldRect(*box), {4.5f, 1, 3, 2});
}

}  // namespace
