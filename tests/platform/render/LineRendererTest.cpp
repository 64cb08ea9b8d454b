/*
 * Tests how a line's points, width and colour become a line command in screen pixels. Each test
 * builds a line on a game object, calls DrawnLine to run one draw and compares the command with
 * pixels worked out from the fixture's camera, 10 pixels to a world unit. One test covers world
 * points, the other points relative to the object.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderService.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class LineRenderers : public WorldTest {
protected:
    LineRenderers() {
        GetWorld().Service<RenderService>().SetScreenSize({200, 100});
        // 10 world units high around the origin: 10 pixels per unit, the origin at (100, 50).
        GetWorld().CreateGameObject("cam")->AddComponent<Camera>()->orthographicSize = 5;
    }
    // Draws anew on each call and returns the first line command, or null if there is none. The
    // pointer reaches into the service's last draw list, so read it before drawing again.
    const LineCommand* DrawnLine() {
        auto& render = GetWorld().Service<RenderService>();
        render.DrawNow();
        for (const auto& cmd : render.LastDrawList().Commands())
            if (auto* l = std::get_if<LineCommand>(&cmd)) return l;
        return nullptr;
    }
};

TEST_F(LineRenderers, DrawsItsTwoWorldPointsItsWidthWide) {
    GameObject* go = GetWorld().CreateGameObject("rope");
    go->GetTransform().SetPosition({3, 3, 0});  // world points ignore the object
    auto* line = go->AddComponent<LineRenderer>();
    line->width = 0.2f;
    line->color = Color::Red();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    // Screen y grows downwards: x is 100 + 2 * 10 = 120 and y is 50 + 1 * 10 = 60.
    line->SetPosition(1, {2, -1, 0});
    line->SetPosition(2, {9, 9, 0});  // no third point: ignored
    const LineCommand* drawn = DrawnLine();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->points.size(), 2u);
    EXPECT_FLOAT_EQ(drawn->points[0].x, 100);
    EXPECT_FLOAT_EQ(drawn->points[0].y, 50);
    EXPECT_FLOAT_EQ(drawn->points[1].x, 120);
    EXPECT_FLOAT_EQ(drawn->points[1].y, 60);
    // Width scales like the points: 0.2 units * 10 pixels.
    EXPECT_FLOAT_EQ(drawn->width, 2);
    EXPECT_EQ(drawn->color, Color::Red());
}

TEST_F(LineRenderers, LocalPointsFollowTheObjectAndOnePointDrawsNothing) {
    GameObject* go = GetWorld().CreateGameObject("beam");
    go->GetTransform().SetPosition({-2, 1, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositionCount(1);
    EXPECT_EQ(DrawnLine(), nullptr);
    line->SetPositionCount(2);
    // Point 0 is left unset and counts as the local origin. The object at (-2, 1) puts it at 100 -
    // 20 = 80, 50 - 10 = 40, and point 1 lands one unit further right, at 90.
    line->SetPosition(1, {1, 0, 0});
    const LineCommand* drawn = DrawnLine();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->points[0].x, 80);
    EXPECT_FLOAT_EQ(drawn->points[0].y, 40);
    EXPECT_FLOAT_EQ(drawn->points[1].x, 90);
    // Reading past the last point gives a zero vector.
    EXPECT_EQ(line->GetPosition(5), Vec3{});
}

}  // namespace
