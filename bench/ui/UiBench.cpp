// Layout and drawing of a menu-sized canvas: 500 graphics (250 buttons with a label each, half of the
// labels with colour and size tags, arranged by a grid layout box) on the software renderer at 1280x720.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

constexpr int kButtons = 250;

struct Scene {
    std::unique_ptr<World> world;
    GridLayoutGroup* grid = nullptr;

    explicit Scene(bool software) {
        WorldOptions o;
        o.dataFolder = (std::filesystem::temp_directory_path() / "thornvale-bench").string();
        world = std::make_unique<World>(o);
        auto& render = world->Service<RenderService>();
        render.SetScreenSize({1280, 720});
        if (software)
            render.SetBackend(SdlRenderBackend::CreateOffscreen(1280, 720, world->Service<TextEngine>(),
                                                                world->Service<SpriteLibrary>(), ""));
        else
            render.SetBackend(std::make_unique<NullRenderBackend>());
        GameObject* canvas = ui::AddCanvas(*world, "Canvas");
        ui::AddImage(canvas, "background", ui::Place::Fill(), {}, {0.1f, 0.1f, 0.12f, 1});
        auto* box = ui::AddRect(canvas, "grid", ui::Place::Fill(20));
        grid = box->GetGameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 60};
        grid->spacing = {6, 6};
        for (int i = 0; i < kButtons; ++i) {
            std::string text = i % 2
                                   ? "<color=yellow>+" + std::to_string(i) + "</color> <size=75%>ruby</size>"
                                   : "Ô " + std::to_string(i);
            ui::AddButton(box, "cell", ui::Place::At(ui::Anchor::Center, {0, 0}, {100, 60}), text, {},
                          {0.2f + (i % 7) * 0.1f, 0.3f, 0.45f, 1}, 22);
        }
        world->Service<UiSystem>().UpdateLayout();
        render.DrawNow();  // warm caches: text measured, textures made
    }
};

void BM_LayoutSteady(benchmark::State& state) {
    Scene s(false);
    auto& ui = s.world->Service<UiSystem>();
    for (auto _ : state) ui.UpdateLayout();
}
BENCHMARK(BM_LayoutSteady)->Unit(benchmark::kMicrosecond);

// Every cell moves: the grid's spacing changes each time.
void BM_LayoutEveryCellMoves(benchmark::State& state) {
    Scene s(false);
    auto& ui = s.world->Service<UiSystem>();
    int n = 0;
    for (auto _ : state) {
        s.grid->spacing = {6.0f + static_cast<float>(n++ % 2), 6};
        ui.UpdateLayout();
    }
}
BENCHMARK(BM_LayoutEveryCellMoves)->Unit(benchmark::kMicrosecond);

// Walking the canvas into the frame's draw list (no pixels).
void BM_DrawList(benchmark::State& state) {
    Scene s(false);
    auto& render = s.world->Service<RenderService>();
    for (auto _ : state) render.DrawNow();
    state.counters["commands"] = static_cast<double>(render.LastDrawList().Size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

// The draw list and its pixels on the software renderer.
void BM_DrawSoftware(benchmark::State& state) {
    Scene s(true);
    auto& render = s.world->Service<RenderService>();
    for (auto _ : state) render.DrawNow();
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMicrosecond);

// A whole frame of the interface: the pointer moving over the grid (hover looks change), layout with
// every cell moving, and software drawing.
void BM_FrameSoftware(benchmark::State& state) {
    Scene s(true);
    auto& input = s.world->Service<Input>();
    int n = 0;
    for (auto _ : state) {
        s.grid->spacing = {6.0f + static_cast<float>(n % 2), 6};
        input.SetMousePosition(
            {static_cast<float>(40 + (n * 37) % 1200), static_cast<float>(40 + (n * 23) % 640)});
        ++n;
        s.world->Step(World::kHeadlessFrame);
    }
}
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMicrosecond);

// The budget case of a menu: the whole interface frame above while 600 tweens run (scales,
// colours and fills of the cells, looping so that they never finish).
void BM_FrameSoftwareWith600Tweens(benchmark::State& state) {
    Scene s(true);
    std::vector<Image*> images;
    for (auto* img : s.world->FindObjectsOfType<Image>()) images.push_back(img);
    int started = 0;
    for (size_t i = 0; started < 600 && !images.empty(); ++i) {
        Image* img = images[i % images.size()];
        switch (started % 3) {
            case 0:
                Tweens::Scale(img->GetTransform(), {1.1f, 1.1f, 1}, 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::ColorTo(*img, {1, 0.8f, 0.3f, 1}, 0.9f).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                Tweens::Fade(*img, 0.6f, 1.1f).SetLoops(-1, LoopType::Yoyo);
                break;
        }
        ++started;
    }
    auto& input = s.world->Service<Input>();
    int n = 0;
    for (auto _ : state) {
        input.SetMousePosition(
            {static_cast<float>(40 + (n * 37) % 1200), static_cast<float>(40 + (n * 23) % 640)});
        ++n;
        s.world->Step(World::kHeadlessFrame);
    }
    state.counters["tweens"] = started;
}
BENCHMARK(BM_FrameSoftwareWith600Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
