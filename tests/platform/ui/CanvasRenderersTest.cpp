#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/RenderService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

struct Found {
    size_t command = 0;  // index in the draw list
    int count = 0;       // commands of the sprite
    Rect bounds;
    float alpha = 0;
};

// Where a frame's draw list holds a sprite: its first command, how many commands carry it, and the
// screen bounds (pixels, y down) and opacity of its vertices.
Found Find(const DrawList& list, const std::string& sprite) {
    Found f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i < list.Commands().size(); ++i) {
        auto* g = std::get_if<GeometryCommand>(&list.Commands()[i]);
        if (!g || g->sprite != sprite) continue;
        if (f.count++ == 0) f.command = i;
        for (auto& v : g->vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
            f.alpha = v.color.a;
        }
    }
    f.bounds = {x0, y0, x1 - x0, y1 - y0};
    return f;
}

class CanvasRenderers : public UiTest {
protected:
    CanvasRenderers() {
        auto* cam = GetWorld().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({40, -25, -10});  // far from the interface's pixels
        cam->AddComponent<Camera>()->orthographicSize = 5;
        data_->AddPart({"body", "hero body", {0, 0}, 0, {1, 2}});
    }
    SkeletonAnimation* Skeleton(GameObject* parent, const char* name, Vec2 position, float scale) {
        auto* rect = ui::AddRect(parent, name, ui::Place::At(ui::Anchor::Center, position, {10, 10}));
        rect->SetLocalScale({scale, scale, 1});
        auto* s = rect->GetGameObject().AddComponent<SkeletonAnimation>();
        s->SetSkeleton(data_);
        return s;
    }
    const DrawList& Draw() {
        auto& render = GetWorld().Service<RenderService>();
        Ui().UpdateLayout();
        render.DrawNow();
        return render.LastDrawList();
    }
    std::shared_ptr<SkeletonData> data_ = std::make_shared<SkeletonData>();
};

// The main menu's hero under a screen canvas: placed by the canvas (not the camera), once, between
// the images before and after it, and faded with its group.
TEST_F(CanvasRenderers, ASkeletonOnAScreenCanvasDrawsWhereTheCanvasPutsIt) {
    GameObject* canvas = Canvas();
    ui::AddImage(canvas, "Backdrop", ui::Place::Fill(), "backdrop");
    auto* group = ui::AddRect(canvas, "Hero Panel", ui::Place::Fill());
    auto* fade = group->GetGameObject().AddComponent<CanvasGroup>();
    Skeleton(&group->GetGameObject(), "Hero", {300, -100}, 100);
    ui::AddImage(canvas, "Frame", ui::Place::At(ui::Anchor::TopLeft, {0, 0}, {50, 50}), "frame");

    const DrawList& list = Draw();
    Found hero = Find(list, "hero body");
    ASSERT_EQ(hero.count, 1);  // the world pass left it to the canvas
    // A body of 1 x 2 units at scale 100, centred 300 right of and 100 below the screen's centre.
    EXPECT_NEAR(hero.bounds.x, 960 + 300 - 50, 0.5f);
    EXPECT_NEAR(hero.bounds.y, 540 + 100 - 100, 0.5f);
    EXPECT_NEAR(hero.bounds.width, 100, 0.5f);
    EXPECT_NEAR(hero.bounds.height, 200, 0.5f);
    EXPECT_GT(hero.command, Find(list, "backdrop").command);
    EXPECT_LT(hero.command, Find(list, "frame").command);
    EXPECT_FLOAT_EQ(hero.alpha, 1);

    fade->alpha = 0.5f;
    EXPECT_FLOAT_EQ(Find(Draw(), "hero body").alpha, 0.5f);
    fade->alpha = 0;
    EXPECT_EQ(Find(Draw(), "hero body").count, 0);
    // Only opacity inside the group was changed: what follows draws at full strength.
    EXPECT_FLOAT_EQ(Find(Draw(), "frame").alpha, 1);
}

// On a world canvas the tree's world space is the world's, so the camera still maps it: the skeleton
// lands exactly where the same skeleton drawn in the world would.
TEST_F(CanvasRenderers, ASkeletonOnAWorldCanvasDrawsThroughTheCamera) {
    GameObject* canvas = ui::AddWorldCanvas(GetWorld(), "Bars", {200, 100}, 0.01f);
    canvas->GetTransform().SetPosition({42, -24, 0});
    Skeleton(canvas, "Hero", {0, 0}, 100);
    GameObject* loose = GetWorld().CreateGameObject("World Hero");
    loose->GetTransform().SetPosition({42, -24, 0});
    auto* plain = loose->AddComponent<SkeletonAnimation>();
    auto other = std::make_shared<SkeletonData>();
    other->AddPart({"body", "world body", {0, 0}, 0, {1, 2}});
    plain->SetSkeleton(other);

    const DrawList& list = Draw();
    Found inCanvas = Find(list, "hero body"), inWorld = Find(list, "world body");
    ASSERT_EQ(inCanvas.count, 1);
    EXPECT_NEAR(inCanvas.bounds.x, inWorld.bounds.x, 0.01f);
    EXPECT_NEAR(inCanvas.bounds.y, inWorld.bounds.y, 0.01f);
    EXPECT_NEAR(inCanvas.bounds.width, inWorld.bounds.width, 0.01f);
    EXPECT_NEAR(inCanvas.bounds.height, inWorld.bounds.height, 0.01f);
}

// The alchemy effects: particles emitted under a screen canvas stay around their emitter's pixels.
TEST_F(CanvasRenderers, ParticlesOnAScreenCanvasStayAroundTheirEmitter) {
    GameObject* canvas = Canvas();
    auto* rect = ui::AddRect(canvas, "Sparks", ui::Place::At(ui::Anchor::BottomLeft, {200, 150}, {10, 10}));
    rect->SetLocalScale({40, 40, 1});
    auto* sparks = rect->GetGameObject().AddComponent<ParticleSystem>();
    sparks->sprite = "spark";
    sparks->main.playOnAwake = false;
    sparks->main.startSpeed = 1;
    sparks->main.startLifetime = 2;
    sparks->main.startSize = 0.5f;
    sparks->Emit(20);
    GetWorld().RunFor(0.5);

    Found drawn = Find(Draw(), "spark");
    ASSERT_EQ(drawn.count, 1);
    // Within a second of flight (1 unit, 40 pixels) and a particle's size of the emitter, which sits
    // 200 px from the left and 150 px from the bottom of the 1080 px screen.
    EXPECT_GT(drawn.bounds.x, 200 - 70);
    EXPECT_LT(drawn.bounds.XMax(), 200 + 70);
    EXPECT_GT(drawn.bounds.y, 1080 - 150 - 70);
    EXPECT_LT(drawn.bounds.YMax(), 1080 - 150 + 70);
}

}  // namespace
