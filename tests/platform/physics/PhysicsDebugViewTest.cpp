#include <gtest/gtest.h>

#include <variant>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsDebugView.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

#if __has_include("platform/render/RenderService.h")
#include "platform/render/RenderService.h"
#define THORNVALE_HAS_RENDERER 1
#endif

using namespace platform;
using thornvale::test::PhysicsTest;

namespace {

class DebugView : public PhysicsTest {};

#ifdef THORNVALE_HAS_RENDERER

TEST_F(DebugView, OutlinesCollidersAndQueriesOverTheWorld) {
    Box(Object("crate", {0, 0}), {1, 1});
    ASSERT_TRUE(EnablePhysicsDebugView(world()));
    Physics2D::OverlapCircleAll({2, 0}, 1);
    auto& render = world().Service<RenderService>();
    auto lines = [&] {
        render.DrawNow();
        int n = 0;
        for (auto& cmd : render.LastDrawList().Commands()) n += std::holds_alternative<LineCommand>(cmd);
        return n;
    };
    EXPECT_GT(lines(), 4);  // the box's four sides and the query circle
    DisablePhysicsDebugView(world());
    EXPECT_EQ(lines(), 0);
}

#else

TEST_F(DebugView, WithoutARendererOnlyTheOutlineDataIsKept) {
    Box(Object("crate", {0, 0}), {1, 1});
    EXPECT_FALSE(EnablePhysicsDebugView(world()));
    Physics2D::OverlapCircleAll({2, 0}, 1);
    EXPECT_GT(physics().DebugOutlines().size(), 4u);
    DisablePhysicsDebugView(world());
    EXPECT_FALSE(physics().RecordsQueries());
}

#endif

}  // namespace
