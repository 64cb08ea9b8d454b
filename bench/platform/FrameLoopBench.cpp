// Cost of the frame loop itself: 1,000 active objects, one updating component each, whose Update
// does next to nothing, so the figure is the core's own per-frame work.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

struct Ticker : platform::Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Still : platform::Component {};

void FrameLoop(benchmark::State& state) {
    platform::Log::SetConsole(false);
    platform::WorldOptions o;
    o.dataFolder = "/tmp/thornvale-bench";
    platform::World world(o);
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto* go = world.CreateGameObject("object " + std::to_string(i));
        go->AddComponent<Ticker>();
        go->AddComponent<Still>();  // a component without Update costs nothing per frame
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting and stepping routines: 1,000 routines waiting a frame each.
struct Waiter : platform::Component {
    platform::Routine Loop() {
        while (true) co_await platform::NextFrame();
    }
};

void RoutineFrames(benchmark::State& state) {
    platform::Log::SetConsole(false);
    platform::WorldOptions o;
    o.dataFolder = "/tmp/thornvale-bench";
    platform::World world(o);
    for (int i = 0; i < 1000; ++i) {
        auto* w = world.CreateGameObject("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(RoutineFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
