#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Polyline.h"
#include "platform/ui/RectMask.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

// What a frame's draw list holds for one sprite, in screen pixels (y down).
struct Drawn {
    std::vector<const GeometryCommand*> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // into `vertices`
    Rect Bounds() const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& v : vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    float Area() const {
        float a = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vec2 p = vertices[indices[i]].position, q = vertices[indices[i + 1]].position,
                 r = vertices[indices[i + 2]].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a;
    }
};

class Images : public UiTest {
protected:
    Images() { canvas = Canvas(); }
    // A 200x100 image whose lower-left corner is at (100, 100) on the 1920x1080 screen.
    Image* Make(const std::string& sprite) {
        return ui::AddImage(canvas, sprite, ui::Place::At(ui::Anchor::BottomLeft, {100, 100}, {200, 100}),
                            sprite);
    }
    Drawn Draw(const std::string& sprite, bool greyscale = false) {
        auto& render = GetWorld().Service<RenderService>();
        render.DrawNow();
        Drawn d;
        for (auto& cmd : render.LastDrawList().Commands())
            if (auto* g = std::get_if<GeometryCommand>(&cmd);
                g && g->sprite == sprite && g->greyscale == greyscale) {
                d.commands.push_back(g);
                int base = static_cast<int>(d.vertices.size());
                d.vertices.insert(d.vertices.end(), g->vertices.begin(), g->vertices.end());
                for (int i : g->indices) d.indices.push_back(base + i);
            }
        return d;
    }
    GameObject* canvas;
};

TEST_F(Images, LinearFills) {
    Image* img = Make("bar");
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.3f;
    Drawn d = Draw("bar");
    thornvale::test::ExpectRect(d.Bounds(), {100, 880, 60, 100});
    float maxU = 0;
    for (auto& v : d.vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.3f, 1e-5f);

    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = 1;  // from the top
    img->fillAmount = 0.5f;
    thornvale::test::ExpectRect(Draw("bar").Bounds(), {100, 880, 200, 50});

    img->fillAmount = 0;
    EXPECT_TRUE(Draw("bar").vertices.empty());
}

TEST_F(Images, RadialFillsCoverTheirShare) {
    Image* img = Make("dial");
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float share;  // of the rectangle's area
        Rect bounds;  // screen pixels
    };
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0, 0.25f, true, 0.25f, {100, 930, 100, 50}},  // bottom-left quarter
        {Image::FillMethod::Radial360, 0, 0.5f, true, 0.5f, {100, 880, 100, 100}},   // left half
        {Image::FillMethod::Radial360, 2, 0.5f, true, 0.5f, {200, 880, 100, 100}},   // from the top: right
                                                                                     // half
        {Image::FillMethod::Radial360, 0, 1, true, 1, {100, 880, 200, 100}},
        {Image::FillMethod::Radial180, 0, 0.5f, true, 0.5f, {100, 880, 100, 100}},  // fan over the bottom
                                                                                    // edge
        {Image::FillMethod::Radial90, 0, 0.5f, true, 0.5f, {100, 880, 200, 100}},   // the upper-left triangle
        {Image::FillMethod::Radial90, 0, 0.5f, false, 0.5f, {100, 880, 200, 100}},
        {Image::FillMethod::Radial90, 0, 1, true, 1, {100, 880, 200, 100}},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        img->fillClockwise = c.clockwise;
        Drawn d = Draw("dial");
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        EXPECT_NEAR(d.Area(), c.share * 200 * 100, 1);
        thornvale::test::ExpectRect(d.Bounds(), c.bounds, 0.05f);
    }
}

TEST_F(Images, SlicedKeepsItsBorders) {
    SpriteInfo frame = SpriteLibrary::Placeholder("frame");
    frame.border[0] = frame.border[1] = frame.border[2] = frame.border[3] = 16;  // of a 64-pixel sprite
    GetWorld().Service<SpriteLibrary>().Register(frame);
    Image* img = Make("frame");
    img->type = Image::Type::Sliced;
    Drawn d = Draw("frame");
    ASSERT_EQ(d.vertices.size(), 9u * 4);
    // The first cell is the bottom-left corner: 16 units square, a quarter of the texture.
    thornvale::test::ExpectRect(Drawn{{}, {d.vertices.begin(), d.vertices.begin() + 4}, {}}.Bounds(),
                                {100, 964, 16, 16});
    EXPECT_NEAR(d.vertices[1].uv.x, 0.25f, 1e-5f);
    // A rectangle smaller than the borders shrinks them together.
    img->GetRectTransform().SetSizeDelta({20, 100});
    d = Draw("frame");
    EXPECT_NEAR(d.vertices[1].position.x - d.vertices[0].position.x, 10, 1e-3f);
}

// At a window size that is no whole fraction of the reference screen the nine pieces of a sliced
// picture land on fractional pixels; drawn, they still close up, with nothing of what lies under
// them showing between the pieces.
TEST_F(Images, SlicedPicturesLeaveNoSeamsAtAnySize) {
    SetScreen(1280, 720);
    auto& render = GetWorld().Service<RenderService>();
    render.SetBackend(SdlRenderBackend::CreateOffscreen(1280, 720, GetWorld().Service<TextEngine>(),
                                                        GetWorld().Service<SpriteLibrary>(), dataDir_.Str()));
    ASSERT_NE(render.Backend(), nullptr);
    SpriteInfo info;
    info.name = "white box";
    info.width = info.height = 24;
    for (float& b : info.border) b = 7;
    auto pixels = std::make_shared<SpritePixels>();
    pixels->width = pixels->height = 24;
    pixels->rgba.assign(24 * 24 * 4, 255);
    info.pixels = pixels;
    GetWorld().Service<SpriteLibrary>().Register(info);
    ui::AddImage(canvas, "Under", ui::Place::Fill(), {}, {1, 0, 0, 1});
    for (float x : {101.3f, 433.7f, 760.1f}) {
        auto* img = ui::AddImage(
            canvas, "Box", ui::Place::At(ui::Anchor::BottomLeft, {x, 300.4f}, {301.3f, 211.7f}), "white box");
        img->type = Image::Type::Sliced;
    }
    Ui().UpdateLayout();
    render.DrawNow();
    int red = 0;
    for (float x : {101.3f, 433.7f, 760.1f}) {
        // Inside each box, a pixel clear of its rounded-off outline, on screen (2/3 of the reference).
        const int left = static_cast<int>(x * 2 / 3) + 2, right = static_cast<int>((x + 301.3f) * 2 / 3) - 2;
        const int top = 720 - static_cast<int>((300.4f + 211.7f) * 2 / 3) + 2,
                  bottom = 720 - static_cast<int>(300.4f * 2 / 3) - 2;
        for (int px = left; px < right; ++px)
            for (int py : {top, (top + bottom) / 2, bottom})
                if (render.Backend()->ReadPixel(px, py).g < 0.9f) ++red;
        for (int py = top; py < bottom; ++py)
            if (render.Backend()->ReadPixel((left + right) / 2, py).g < 0.9f) ++red;
    }
    EXPECT_EQ(red, 0);
}

TEST_F(Images, GreyEffectBlendsTowardsGreyscale) {
    Image* img = Make("icon");
    img->greyAmount = 1;
    EXPECT_TRUE(Draw("icon").vertices.empty());
    EXPECT_EQ(Draw("icon", true).vertices.size(), 4u);
    img->greyAmount = 0.5f;
    EXPECT_EQ(Draw("icon").vertices.size(), 4u);
    ASSERT_EQ(Draw("icon", true).vertices.size(), 4u);
    EXPECT_NEAR(Draw("icon", true).vertices[0].color.a, 0.5f, 1e-5f);

    // A plain rectangle greys its colour.
    Image* plain = Make("");
    plain->color = {1, 0, 0, 1};
    plain->greyAmount = 1;
    Drawn d = Draw("");
    ASSERT_FALSE(d.vertices.empty());
    Color c = d.vertices.back().color;
    EXPECT_NEAR(c.r, 0.299f, 1e-3f);
    EXPECT_NEAR(c.g, c.r, 1e-6f);
}

TEST_F(Images, HiddenByGroupsMasksAndTurning) {
    Image* img = Make("card");
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->alpha = 0.4f;
    ASSERT_EQ(Draw("card").vertices.size(), 4u);
    EXPECT_NEAR(Draw("card").vertices[0].color.a, 0.4f, 1e-5f);
    group->alpha = 0;
    EXPECT_TRUE(Draw("card").vertices.empty());
    group->alpha = 1;

    img->GetTransform().SetLocalEulerAngles({95, 0, 0});  // turned over about the horizontal axis
    EXPECT_TRUE(Draw("card").vertices.empty());
    img->hideWhenTurned = false;
    EXPECT_EQ(Draw("card").vertices.size(), 4u);
    img->GetTransform().SetLocalEulerAngles({0, 0, 0});

    // Outside a mask's rectangle: not drawn at all.
    auto* window = ui::AddRect(canvas, "window", ui::Place::At(ui::Anchor::TopRight, {0, 0}, {300, 300}));
    window->GetGameObject().AddComponent<RectMask>();
    img->GetTransform().SetParent(window, true);
    EXPECT_TRUE(Draw("card").vertices.empty());
}

// A fighter carries its hit-point bar on a world canvas of its own and faces left by a half turn
// about the vertical axis (or a mirroring scale). The bar stays drawn over it, reading the right way
// round; only a turn made inside the canvas (a card showing its back) hides a graphic.
TEST_F(Images, AWorldCanvasBarStaysDrawnWhenItsFighterTurns) {
    struct Case {
        const char* name;
        Vec3 fighterEuler;
        Vec3 fighterScale;
        Vec3 barEuler;  // the bar's own turn inside its canvas
        bool drawn;
    } cases[] = {
        {"facing right", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, true},
        {"turned to face left", {0, 180, 0}, {1, 1, 1}, {0, 0, 0}, true},
        {"mirrored to face left", {0, 0, 0}, {-1, 1, 1}, {0, 0, 0}, true},
        {"bar turned over, fighter facing right", {0, 0, 0}, {1, 1, 1}, {0, 180, 0}, false},
        {"bar turned over, fighter turned", {0, 180, 0}, {1, 1, 1}, {0, 180, 0}, false},
    };
    canvas->SetActive(false);
    for (const auto& c : cases) {
        GameObject* fighter = GetWorld().CreateGameObject("fighter");
        fighter->GetTransform().SetPosition({2, 0, 0});
        GameObject* bar = ui::AddWorldCanvas(GetWorld(), "bar canvas", {400, 100});
        bar->SetParent(fighter, false);
        bar->GetTransform().SetLocalPosition({0, 1, 0});
        Image* fill = ui::AddImage(bar, "hp", ui::Place::At(ui::Anchor::Center, {0, 0}, {200, 30}), "hp");
        fill->GetTransform().SetLocalEulerAngles(c.barEuler);
        fighter->GetTransform().SetLocalEulerAngles(c.fighterEuler);
        fighter->GetTransform().SetLocalScale(c.fighterScale);
        Drawn d = Draw("hp");
        if (c.drawn) {
            ASSERT_EQ(d.vertices.size(), 4u) << c.name;
            // 108 pixels a unit with no camera: 2 units right of the centre and 1 above.
            Rect b = d.Bounds();
            EXPECT_NEAR(b.x + b.width / 2, 960 + 2 * 108, 0.1f) << c.name;
            EXPECT_NEAR(b.y + b.height / 2, 540 - 108, 0.1f) << c.name;
            EXPECT_NEAR(b.width, 216, 0.1f) << c.name;
            // It reads the right way round: the picture's left edge is drawn on the left.
            for (const Vertex& v : d.vertices)
                EXPECT_EQ(v.position.x < b.x + b.width / 2, v.uv.x < 0.5f) << c.name;
        } else {
            EXPECT_TRUE(d.vertices.empty()) << c.name;
        }
        GetWorld().Destroy(*fighter);
        Frame();
    }
}

// The level map's line through the reached buttons: points in its rectangle's space, scaled with
// the canvas.
TEST_F(Images, PolylineFollowsItsRectangle) {
    SetScreen(960, 540);  // half scale
    auto* map = ui::AddRect(canvas, "map", ui::Place::At(ui::Anchor::BottomLeft, {0, 0}, {1000, 500}));
    ui::AddPolyline(map, "line", ui::Place::At(ui::Anchor::BottomLeft, {0, 0}, {1000, 500}),
                    {{0, 0}, {200, 100}, {400, 0}}, 8, Color::Yellow());
    auto& render = GetWorld().Service<RenderService>();
    render.DrawNow();
    const LineCommand* line = nullptr;
    for (auto& cmd : render.LastDrawList().Commands())
        if (auto* l = std::get_if<LineCommand>(&cmd)) line = l;
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 3u);
    EXPECT_EQ(line->points[0], (Vec2{0, 540}));
    EXPECT_EQ(line->points[1], (Vec2{100, 490}));
    EXPECT_EQ(line->points[2], (Vec2{200, 540}));
    EXPECT_FLOAT_EQ(line->width, 4);
}

}  // namespace
