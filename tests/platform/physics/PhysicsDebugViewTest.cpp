/*
 * Counts the line commands in the draw list to check that the physics debug view draws outlines
 * for colliders and recorded queries while it is on, and leaves no lines once it is turned off.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsDebugView.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

#include "platform/render/RenderService.h"

using namespace platform;
using thornvale::test::PhysicsTest;

namespace {

class DebugView : public PhysicsTest {};

TEST_F(DebugView, OutlinesCollidersAndQueriesOverTheWorld) {
    Box(Object("crate", {0, 0}), {1, 1});
    EnablePhysicsDebugView(GetWorld());
    Physics2D::OverlapCircleAll({2, 0}, 1);
    auto& render = GetWorld().Service<RenderService>();
    auto lines = [&] {
        render.DrawNow();
        int n = 0;
        // The draw list mixes kinds of commands in a variant, so the bool adds 1 for a line and 0
        // for anything else.
        for (auto& cmd : render.LastDrawList().Commands()) n += std::holds_alternative<LineCommand>(cmd);
        return n;
    };
    EXPECT_GT(lines(), 4);  // the box's four sides and the query circle
    DisablePhysicsDebugView(GetWorld());
    EXPECT_EQ(lines(), 0);
}

}  // namespace
