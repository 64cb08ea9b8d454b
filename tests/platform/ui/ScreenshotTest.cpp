#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

constexpr Color kBackground{0.10f, 0.10f, 0.12f, 1};
constexpr Color kButton{0.80f, 0.10f, 0.10f, 1};
constexpr Color kRow{0.10f, 0.70f, 0.20f, 1};
constexpr Color kFront{1.00f, 0.50f, 0.00f, 1};
constexpr Color kBack{0.10f, 0.20f, 0.90f, 1};

// A 1280x720 software frame of a canvas laid out at 1920x1080: two canvas units are three pixels less
// one third, so places are given in canvas units from the top-left corner and read back in pixels.
class Screenshot : public UiTest {
protected:
    Screenshot() {
        SetScreen(1280, 720);
        auto& render = GetWorld().Service<RenderService>();
        auto backend = SdlRenderBackend::CreateOffscreen(1280, 720, GetWorld().Service<TextEngine>(),
                                                         GetWorld().Service<SpriteLibrary>(),
                                                         GetWorld().GetResources().Folder().string());
        if (!backend) return;
        render.SetBackend(std::move(backend));
        canvas = Canvas();
        ui::AddImage(canvas, "background", ui::Place::Fill(), {}, kBackground);
    }
    static ui::Place TopLeft(Vec2 position, Vec2 size) {
        return ui::Place::At(ui::Anchor::TopLeft, {position.x, -position.y}, size);
    }
    // Pixel of a canvas point given from the top-left corner.
    Color Pixel(Vec2 units) {
        return GetWorld().Service<RenderService>().Backend()->ReadPixel(static_cast<int>(units.x * 2 / 3),
                                                                        static_cast<int>(units.y * 2 / 3));
    }
    static bool Near(Color a, Color b, float tol = 0.03f) {
        return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
    }
    // Pixels of a canvas area (from the top-left, canvas units) that pass a test.
    int Count(Rect units, const std::function<bool(Color)>& test) {
        int n = 0;
        auto* b = GetWorld().Service<RenderService>().Backend();
        for (int y = static_cast<int>(units.y * 2 / 3); y < static_cast<int>(units.YMax() * 2 / 3); ++y)
            for (int x = static_cast<int>(units.x * 2 / 3); x < static_cast<int>(units.XMax() * 2 / 3); ++x)
                if (test(b->ReadPixel(x, y))) ++n;
        return n;
    }
    GameObject* canvas = nullptr;
};

TEST_F(Screenshot, SmallCanvasDrawsWhereItIsLaidOut) {
    ASSERT_TRUE(GetWorld().Service<RenderService>().Backend()) << "no software renderer";
    ui::AddButton(canvas, "ok", TopLeft({120, 120}, {360, 120}), "OK", {}, kButton, 60);
    ui::AddLabel(canvas, "greeting", TopLeft({120, 300}, {1200, 90}),
                 "<color=yellow>Xin chào</color> thế giới <color=#00FFFF>ưu đãi</color>", 60,
                 TextAnchor::UpperLeft);
    ui::AddSlider(canvas, "volume", TopLeft({120, 480}, {840, 40}), 0.25f);

    // A list scrolled to its top: one row in view, one cut by the viewport's bottom edge.
    auto* view = ui::AddScrollView(canvas, "list", TopLeft({1100, 120}, {600, 600}), {0, 1500});
    ui::AddImage(view->content.Get(), "row 1", TopLeft({20, 20}, {560, 200}), {}, kRow);
    ui::AddImage(view->content.Get(), "row 3", TopLeft({20, 500}, {560, 200}), {}, kRow);

    // Two cards, one turned past 90 degrees: that one shows its back.
    for (float angle : {20.0f, 150.0f}) {
        float x = angle < 90 ? 240 : 560;
        auto* card =
            ui::AddImage(canvas, "card", TopLeft({x, 760}, {240, 320}).WithPivot({0.5f, 0.5f}), {}, kFront);
        auto* back = ui::AddImage(card, "back", ui::Place::Fill(), {}, kBack);
        back->GetTransform().SetLocalEulerAngles({0, 180, 0});
        card->GetTransform().SetLocalEulerAngles({0, angle, 0});
    }

    // A slot label on a turned wheel: drawn along its rectangle, not upright.
    auto* slot = ui::AddLabel(canvas, "slot", TopLeft({1500, 900}, {300, 80}).WithPivot({0.5f, 0.5f}),
                              "x10 ruby", 56, TextAnchor::MiddleCenter);
    slot->GetTransform().SetLocalEulerAngles({0, 0, -30});

    // A quarter of a radial fill from the top, clockwise: the top-right quadrant.
    auto* dial = ui::AddImage(canvas, "dial", TopLeft({800, 660}, {200, 200}), {}, kRow);
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = 2;
    dial->fillAmount = 0.25f;

    // Half a white panel over the background.
    auto* panel = ui::AddImage(canvas, "faded", TopLeft({1100, 800}, {300, 200}), {}, Color::White());
    panel->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;

    GetWorld().Service<RenderService>().RequestScreenshot((dataDir_.Path() / "canvas.png").string());
    Frame();

    // Button body, and its white label in the middle.
    EXPECT_TRUE(Near(Pixel({135, 135}), kButton)) << Pixel({135, 135});
    EXPECT_GT(Count({250, 150, 100, 60}, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 20);
    // The Vietnamese label in its three colours.
    Rect text{120, 300, 1200, 90};
    EXPECT_GT(Count(text, [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b < 0.3f; }), 40);  // yellow
    EXPECT_GT(Count(text, [](Color c) { return c.r < 0.3f && c.g > 0.85f && c.b > 0.85f; }), 40);  // cyan
    EXPECT_GT(Count(text, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 40);    // white
    EXPECT_EQ(Count({120, 420, 900, 40}, [](Color c) { return !Near(c, kBackground, 0.02f); }), 0);
    // Slider: fill up to a quarter, the track after it, the handle at a quarter of its slide.
    Color fill = Pixel({120 + 100, 500}), track = Pixel({120 + 600, 500}), handle = Pixel({120 + 220, 500});
    EXPECT_GT(fill.b, 0.75f) << fill;
    EXPECT_TRUE(Near(track, {0.16f, 0.17f, 0.21f, 1})) << track;
    EXPECT_TRUE(Near(handle, Color::White())) << handle;
    // The list: the first row shows, the cut row shows only inside the viewport.
    EXPECT_TRUE(Near(Pixel({1400, 240}), kRow)) << Pixel({1400, 240});
    EXPECT_TRUE(Near(Pixel({1400, 120 + 560}), kRow));
    EXPECT_TRUE(Near(Pixel({1400, 120 + 660}), kBackground)) << Pixel({1400, 120 + 660});
    // Cards: face up shows its front, turned over shows its back.
    EXPECT_TRUE(Near(Pixel({240, 760}), kFront)) << Pixel({240, 760});
    EXPECT_TRUE(Near(Pixel({560, 760}), kBack)) << Pixel({560, 760});
    // The turned card is narrower (|cos 150| of its width): 112 from its centre is past its edge.
    EXPECT_TRUE(Near(Pixel({560 + 112, 760}), kBackground)) << Pixel({560 + 112, 760});
    EXPECT_TRUE(Near(Pixel({240 + 108, 760}), kFront));
    // Radial fill.
    EXPECT_TRUE(Near(Pixel({900 + 50, 760 - 50}), kRow)) << Pixel({950, 710});
    EXPECT_TRUE(Near(Pixel({900 - 50, 760 - 50}), kBackground));
    EXPECT_TRUE(Near(Pixel({900 + 50, 760 + 50}), kBackground));
    // The turned label's text lies along its slope: ink right of its centre is lower than left of it.
    auto ink = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    int upperLeft = Count({1380, 850, 110, 50}, ink), lowerRight = Count({1510, 900, 110, 50}, ink);
    int lowerLeft = Count({1380, 900, 110, 50}, ink), upperRight = Count({1510, 850, 110, 50}, ink);
    EXPECT_GT(upperLeft, lowerLeft);
    EXPECT_GT(lowerRight, upperRight);
    // Canvas-group alpha.
    EXPECT_TRUE(Near(Pixel({1250, 900}), {0.55f, 0.55f, 0.56f, 1})) << Pixel({1250, 900});
}

// A bar on a world canvas draws over the fighter it belongs to and under the screen's interface.
TEST_F(Screenshot, WorldCanvasDrawsBetweenTheWorldAndTheScreen) {
    ASSERT_TRUE(GetWorld().Service<RenderService>().Backend()) << "no software renderer";
    canvas->SetActive(false);  // no screen background this time
    GameObject* cam = GetWorld().CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;  // 72 pixels per unit at 720 pixels high

    GameObject* fighter = GetWorld().CreateGameObject("fighter");
    auto* sprite = fighter->AddComponent<SpriteRenderer>();
    sprite->size = {2, 2};
    sprite->color = kFront;

    // 200x30 canvas units at 0.01 units each: a 2 x 0.3 bar, 1 unit above the fighter's centre.
    GameObject* bars = ui::AddWorldCanvas(GetWorld(), "World Canvas", {400, 100});
    bars->GetTransform().SetPosition({0, 1, 0});
    ui::AddImage(bars, "hp", ui::Place::At(ui::Anchor::Center, {0, 0}, {200, 30}), {}, kRow);

    GameObject* hud = Canvas(0, "HUD");
    // A screen panel over the bar's right end: pixels 640 + 36 and beyond.
    ui::AddImage(hud, "panel", ui::Place::At(ui::Anchor::BottomLeft, {(640 + 36) * 1.5f, 0}, {600, 1080}), {},
                 kBack);
    Frame();

    auto* b = GetWorld().Service<RenderService>().Backend();
    EXPECT_TRUE(Near(b->ReadPixel(640, 360 - 72), kRow))
        << b->ReadPixel(640, 360 - 72);                                           // bar over the fighter
    EXPECT_TRUE(Near(b->ReadPixel(640, 360), kFront)) << b->ReadPixel(640, 360);  // the fighter
    EXPECT_TRUE(Near(b->ReadPixel(640 + 60, 360 - 72), kBack))
        << b->ReadPixel(700, 288);  // screen over the bar
    EXPECT_TRUE(Near(b->ReadPixel(640 - 60, 360 - 72), kRow));
    EXPECT_FALSE(Near(b->ReadPixel(640, 360 - 72 - 20), kRow));  // the bar is 0.3 units (22 pixels) high
}

}  // namespace
