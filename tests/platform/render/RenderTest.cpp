/*
 * Tests sprite drawing at two levels: some tests read pixels back from an offscreen backend,
 * others inspect the commands of the last draw list without needing real pixels. Box builds the
 * sprites for both kinds, and DrawNow produces the frame that is then examined. The rest covers
 * when a headless run draws at all, how text is measured and how placeholders are derived from
 * sprite names.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class Drawing : public WorldTest {
protected:
    RenderService& Render() { return GetWorld().Service<RenderService>(); }
    // Screen size and backend size must agree, because the tests turn world positions into pixel
    // positions of this one 320 by 180 picture.
    void UseOffscreen() {
        Render().SetScreenSize({320, 180});
        Render().SetBackend(SdlRenderBackend::CreateOffscreen(
            320, 180, GetWorld().Service<TextEngine>(), GetWorld().Service<SpriteLibrary>(), dataDir_.Str()));
        ASSERT_NE(Render().Backend(), nullptr);
    }
    // Makes a 2 by 2 unit box without naming a sprite. The returned component belongs to its game
    // object, so tests may go on changing it.
    SpriteRenderer* Box(const char* name, Vec3 pos, Color c, std::string layer, int order) {
        auto* go = GetWorld().CreateGameObject(name);
        go->GetTransform().SetPosition(pos);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->color = c;
        s->size = {2, 2};
        s->sortingLayerName = std::move(layer);
        s->sortingOrder = order;
        return s;
    }
};

TEST_F(Drawing, SortingLayerThenOrderDecidesWhatIsOnTop) {
    UseOffscreen();
    auto* cam = GetWorld().CreateGameObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    // In both pairs the box meant to be on top is created first, so drawing in creation order
    // would show blue and fail. The first pair also shows that the layer outranks the order:
    // Background with 50 stays under Character with 0.
    Box("front-by-layer", {0, 0, 0}, Color::Red(), "Character", 0);
    Box("behind", {0, 0, 0}, Color::Blue(), "Background", 50);
    Box("front-by-order", {3, 0, 0}, Color::Green(), "Default", 2);
    Box("back-by-order", {3, 0, 0}, Color::Blue(), "Default", 1);
    Render().DrawNow();
    // 18 world units across 320 px: the origin is the centre pixel, x = 3 is 53 px to its right.
    Color centre = Render().Backend()->ReadPixel(160, 90);
    // The green box is two units wide, so a pixel of rounding in this position still lands inside
    // it.
    Color right = Render().Backend()->ReadPixel(213, 90);
    // Near the top left corner, clear of the boxes, so only the black background shows.
    Color empty = Render().Backend()->ReadPixel(10, 10);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.b, 0.1f);
    EXPECT_GT(right.g, 0.9f);
    EXPECT_LT(empty.r + empty.g + empty.b, 0.05f);
}

TEST_F(Drawing, HeadlessRunsDrawOnlyForScreenshots) {
    auto backend = std::make_unique<NullRenderBackend>();
    // The service takes ownership below; this plain pointer stays usable only while that backend
    // remains installed.
    auto* null = backend.get();
    Render().SetBackend(std::move(backend));
    Render().SetDrawEveryFrame(false);
    GetWorld().RunFrames(5);
    EXPECT_EQ(null->Frames(), 0);
    // The request alone draws nothing. The next step draws one frame for it and clears the pending
    // flag, so the count goes from 0 to 1.
    Render().RequestScreenshot((dataDir_.Path() / "x.png").string());
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(null->Frames(), 1);
    EXPECT_FALSE(Render().ScreenshotPending());
}

TEST_F(Drawing, MirroredSpriteSwapsItsTextureCoordinates) {
    auto* s = Box("hero", {0, 0, 0}, Color::White(), "Default", 0);
    s->sprite = "vuro";
    // Half a turn about y negates x, so the corner that was on the left moves to the right and
    // takes its texture coordinate with it.
    s->GetTransform().SetEulerAngles({0, 180, 0});  // turned to face left
    Render().DrawNow();
    const auto& cmds = Render().LastDrawList().Commands();
    ASSERT_EQ(cmds.size(), 1u);
    auto& g = std::get<GeometryCommand>(cmds[0]);
    // The first corner (u = 0) now lies on the right of the screen.
    EXPECT_GT(g.vertices[0].position.x, g.vertices[1].position.x);
}

// Sprites fade with the same tween helper as interface images; a faded-out sprite draws nothing.
TEST_F(Drawing, SpriteRenderersFadeByTheirAlpha) {
    auto* s = Box("ghost", {0, 0, 0}, {0.2f, 0.6f, 1, 1}, "Default", 0);
    Tweens::Fade(*s, 0, 1).SetEase(Ease::Linear);
    // Halfway through a linear fade from 1 to 0 over one second. The tolerance equals 0.05 seconds
    // of fading, which leaves room for time advancing in whole frames.
    GetWorld().RunFor(0.5);
    EXPECT_NEAR(s->Alpha(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(s->GetColor().b, 1);  // only the alpha moves
    Render().DrawNow();
    ASSERT_EQ(Render().LastDrawList().Size(), 1u);
    // The vertex must carry the sprite's current alpha, whatever exact value the tween has
    // reached.
    EXPECT_NEAR(std::get<GeometryCommand>(Render().LastDrawList().Commands()[0]).vertices[0].color.a,
                s->Alpha(), 1e-6f);
    // 0.5 + 0.6 = 1.1 seconds is past the end, so the alpha must be exactly 0.
    GetWorld().RunFor(0.6);
    EXPECT_FLOAT_EQ(s->Alpha(), 0);
    Render().DrawNow();
    EXPECT_EQ(Render().LastDrawList().Size(), 0u);
    // The empty list came from the alpha alone: raising it brings the sprite back with no other
    // call.
    s->SetAlpha(1);
    Render().DrawNow();
    EXPECT_EQ(Render().LastDrawList().Size(), 1u);
}

TEST_F(Drawing, TextIsDrawnWithTheDefaultFont) {
    auto& text = GetWorld().Service<TextEngine>();
    ASSERT_TRUE(text.Available());
    // Only loose bounds are checked, so they don't hang on exact glyph sizes: fifteen characters,
    // some with Vietnamese marks, against two narrow ones.
    Vec2 narrow = text.Measure("ii", 24);
    Vec2 wide = text.Measure("Thornvale Đường", 24);
    EXPECT_GT(wide.x, narrow.x * 3);
    EXPECT_GT(wide.y, 20);
}

TEST(SpritePlaceholders, AreStablePerName) {
    auto a = SpriteLibrary::Placeholder("ruong trang bi 1");
    auto b = SpriteLibrary::Placeholder("ruong trang bi 1");
    auto c = SpriteLibrary::Placeholder("vuro");
    EXPECT_EQ(a.color, b.color);
    // The label takes the initials of the first three words; the fourth word, "1", adds nothing.
    EXPECT_EQ(a.label, "RTB");
    EXPECT_NE(a.color, c.color);
}

}  // namespace
