#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class InputSnapshots : public WorldTest {
protected:
    Input& input() { return world().Service<Input>(); }
};

TEST_F(InputSnapshots, PressedAndReleasedThisFrame) {
    input().SetKey(Key::Space, true);
    world().Step(1.0 / 60.0);
    EXPECT_TRUE(input().GetKeyDown(Key::Space));
    EXPECT_TRUE(input().GetKey(Key::Space));
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    world().Step(1.0 / 60.0);
    EXPECT_FALSE(input().GetKeyDown(Key::Space));
    EXPECT_TRUE(input().GetButton("Jump"));
    input().SetKey(Key::Space, false);
    world().Step(1.0 / 60.0);
    EXPECT_TRUE(input().GetKeyUp(Key::Space));
    EXPECT_FALSE(input().GetButton("Jump"));
}

TEST_F(InputSnapshots, ATapShorterThanAFrameStillCounts) {
    input().SetMouseButton(0, true);
    input().SetMouseButton(0, false);
    world().Step(1.0 / 60.0);
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(InputSnapshots, VirtualAxesFromKeysControllerAndOnScreenStick) {
    struct Case {
        const char* what;
        std::function<void(Input&)> set;
        float horizontal, vertical;
    };
    std::vector<Case> cases = {
        {"keys",
         [](Input& i) {
             i.SetKey(Key::D, true);
             i.SetKey(Key::W, true);
         },
         1, 1},
        {"both directions cancel",
         [](Input& i) {
             i.SetKey(Key::A, true);
             i.SetKey(Key::Right, true);
         },
         0, 0},
        {"stick",
         [](Input& i) {
             i.SetPadAxis(PadAxis::LeftX, -0.6f);
             i.SetPadAxis(PadAxis::LeftY, 0.5f);
         },
         -0.6f, -0.5f},
        {"stick dead zone", [](Input& i) { i.SetPadAxis(PadAxis::LeftX, 0.1f); }, 0, 0},
        {"on-screen joystick wins",
         [](Input& i) {
             i.SetKey(Key::D, true);
             i.SetVirtualAxis("Horizontal", -0.3f);
         },
         -0.3f, 0},
    };
    for (auto& c : cases) {
        Restart();
        c.set(input());
        world().Step(1.0 / 60.0);
        EXPECT_NEAR(input().GetAxis("Horizontal"), c.horizontal, 1e-5f) << c.what;
        EXPECT_NEAR(input().GetAxisRaw("Vertical"), c.vertical, 1e-5f) << c.what;
    }
}

TEST_F(InputSnapshots, ButtonsFromControllerAndOnScreenButtons) {
    input().SetPadButton(PadButton::West, true);
    input().SetVirtualButton("Dash", true);
    world().Step(1.0 / 60.0);
    EXPECT_TRUE(input().GetButtonDown("Attack"));
    EXPECT_TRUE(input().GetButtonDown("Dash"));
    EXPECT_FALSE(input().GetButton("Jump"));
    EXPECT_FALSE(input().GetButton("NoSuchButton"));
}

}  // namespace
