/*
 * Checks how raw device state turns into what game code reads. Setters record changes between
 * frames, the world's step takes them into the input's snapshot, and the getters are read after
 * that, so the tests go in the order set, step, read. They cover press and release edges, taps
 * within one frame, the mixing of axis sources, and on-screen controls.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class InputSnapshots : public WorldTest {
protected:
    Input& GetInput() { return GetWorld().Service<Input>(); }
};

TEST_F(InputSnapshots, PressedAndReleasedThisFrame) {
    GetInput().SetKey(Key::Space, true);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_TRUE(GetInput().GetKeyDown(Key::Space));
    EXPECT_TRUE(GetInput().GetKey(Key::Space));
    EXPECT_TRUE(GetInput().GetButtonDown("Jump"));
    // Nothing was set since the last step, so the press edge is gone while the button still reads
    // as held.
    GetWorld().Step(1.0 / 60.0);
    EXPECT_FALSE(GetInput().GetKeyDown(Key::Space));
    EXPECT_TRUE(GetInput().GetButton("Jump"));
    GetInput().SetKey(Key::Space, false);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_TRUE(GetInput().GetKeyUp(Key::Space));
    EXPECT_FALSE(GetInput().GetButton("Jump"));
}

TEST_F(InputSnapshots, ATapShorterThanAFrameStillCounts) {
    // Both changes land before one step. Comparing only the end states would show no change and
    // lose the click, so both edges must be reported although the button ends up released.
    GetInput().SetMouseButton(0, true);
    GetInput().SetMouseButton(0, false);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_TRUE(GetInput().GetMouseButtonDown(0));
    EXPECT_TRUE(GetInput().GetMouseButtonUp(0));
    EXPECT_FALSE(GetInput().GetMouseButton(0));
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
             // Controller y grows downwards, so 0.5 on the stick reads as -0.5 on Vertical, while
             // x keeps its sign.
             i.SetPadAxis(PadAxis::LeftY, 0.5f);
         },
         -0.6f, -0.5f},
        {"stick dead zone", [](Input& i) { i.SetPadAxis(PadAxis::LeftX, 0.1f); }, 0, 0},
        {"on-screen joystick wins",
         [](Input& i) {
             i.SetKey(Key::D, true);
             // The held D alone would give 1. The on-screen value replaces it; adding the two
             // would give 0.7.
             i.SetVirtualAxis("Horizontal", -0.3f);
         },
         -0.3f, 0},
    };
    for (auto& c : cases) {
        // Gives the case a fresh world, so keys and sticks left set by the one before do not count
        // towards its axes.
        Restart();
        c.set(GetInput());
        GetWorld().Step(1.0 / 60.0);
        EXPECT_NEAR(GetInput().GetAxis("Horizontal"), c.horizontal, 1e-5f) << c.what;
        EXPECT_NEAR(GetInput().GetAxisRaw("Vertical"), c.vertical, 1e-5f) << c.what;
    }
}

TEST_F(InputSnapshots, ButtonsFromControllerAndOnScreenButtons) {
    GetInput().SetPadButton(PadButton::West, true);
    GetInput().SetVirtualButton("Dash", true);
    GetWorld().Step(1.0 / 60.0);
    EXPECT_TRUE(GetInput().GetButtonDown("Attack"));
    EXPECT_TRUE(GetInput().GetButtonDown("Dash"));
    EXPECT_FALSE(GetInput().GetButton("Jump"));
    // An unknown name reads as not held and does not fail.
    EXPECT_FALSE(GetInput().GetButton("NoSuchButton"));
}

}  // namespace
