#pragma once
// A world with a screen of a chosen size and a pointer that tests move, press and release, one frame
// at a time. Screen points are pixels from the bottom left, like the input's pointer.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {

class UiTest : public WorldTest {
protected:
    UiTest() { SetScreen(1920, 1080); }

    void SetScreen(float w, float h) {
        GetWorld().Service<platform::RenderService>().SetScreenSize({w, h});
        Ui().UpdateLayout();
    }
    platform::UiSystem& Ui() { return GetWorld().Service<platform::UiSystem>(); }
    platform::Input& GetInput() { return GetWorld().Service<platform::Input>(); }
    platform::GameObject* Canvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        return platform::ui::AddCanvas(GetWorld(), name, sortingOrder);
    }

    void Frame(int n = 1) { GetWorld().RunFrames(n); }
    void MoveTo(platform::Vec2 p) {
        GetInput().SetMousePosition(p);
        Frame();
    }
    void Press(platform::Vec2 p) {
        GetInput().SetMousePosition(p);
        GetInput().SetMouseButton(0, true);
        Frame();
    }
    void Release(platform::Vec2 p) {
        GetInput().SetMousePosition(p);
        GetInput().SetMouseButton(0, false);
        Frame();
    }
    void Click(platform::Vec2 p) {
        Press(p);
        Release(p);
    }
    // Presses at `from`, moves to `to` in `steps` frames, and releases there.
    void Drag(platform::Vec2 from, platform::Vec2 to, int steps = 10, bool release = true) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        if (release) Release(to);
    }
    void Key(platform::Key k) {
        GetInput().SetKey(k, true);
        Frame();
        GetInput().SetKey(k, false);
        Frame();
    }

    // World-space rectangle (screen pixels for screen canvases) of a layout rectangle.
    static platform::Rect WorldRect(const platform::RectTransform& rt) {
        platform::Vec3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

inline void ExpectRect(const platform::Rect& a, const platform::Rect& b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.width, b.width, tol);
    EXPECT_NEAR(a.height, b.height, tol);
}

}  // namespace thornvale::test
