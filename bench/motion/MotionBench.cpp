// Cost of one frame with many running tweens (the interface's popups, toasts and effects), next to
// the same frame without them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace platform;

// `count` objects, each with an endless tween (a mix of moves, scales, rotations, colours through a
// setter and tweens inside sequences, as screens use them).
void MakeTweens(World& world, int count, std::vector<Color>& colours, bool tweens) {
    // Sized once before the loop because the colour tweens keep pointers into this vector; growing
    // it later would leave them dangling.
    colours.assign(static_cast<size_t>(count), Color::White());
    for (int i = 0; i < count; ++i) {
        Transform& t = world.CreateGameObject("Widget")->GetTransform();
        // The object is created either way, so the runs with and without tweens step the same
        // number of objects and differ only in the tweens.
        if (!tweens) continue;
        // Each tween lasts 1 ms longer than the one before, from 0.5 s to about 1.1 s for 600
        // objects, which spreads the loop ends over many frames.
        float d = 0.5f + 0.001f * i;
        // Five kinds in turn: 600 objects give 120 of each.
        switch (i % 5) {
            case 0:
                Tweens::Move(t, {10, 5, 0}, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Scale(t, 2.0f, d).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::LocalRotate(t, {0, 180, 30}, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 3: {
                Color* c = &colours[static_cast<size_t>(i)];
                Tweens::To([c] { return *c; }, [c](Color v) { *c = v; }, Color::Clear(), d, &t)
                    .SetRealTime()
                    .SetLoops(-1, LoopType::Restart);
                break;
            }
            case 4: {
                Sequence s = Tweens::NewSequence(&t);
                // The scale starts together with the move and the pause follows the longer of the
                // two: for d = 0.5 the move takes 0.5 s, the scale 0.25 s, and one loop 0.6 s.
                s.Append(Tweens::LocalMove(t, {0, 3, 0}, d))
                    .Join(Tweens::Scale(t, 1.5f, d / 2))
                    .AppendInterval(0.1f);
                s.SetLoops(-1, LoopType::Restart);
                break;
            }
        }
    }
}

void RunFrames(benchmark::State& state, bool tweens) {
    World world;
    std::vector<Color> colours;
    MakeTweens(world, static_cast<int>(state.range(0)), colours, tweens);
    // Run before timing, so the work of the first frames stays out of the figure.
    world.RunFrames(2);
    for (auto _ : state) {
        world.Step(World::kHeadlessFrame);
        benchmark::DoNotOptimize(colours.data());
    }
    // Every tween loops endlessly, so one per object must still be active, a sequence counting as
    // one with its inner tweens. A lower count would mean the timed frames carried less load than
    // intended.
    if (tweens && world.Service<TweenSystem>().ActiveCount() != state.range(0))
        state.SkipWithError("tweens ended");
    // An item is one object in one frame.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithRunningTweens(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_FrameWithoutTweens(benchmark::State& state) {
    RunFrames(state, false);
}

// Creating and finishing short tweens every frame, as toasts and damage numbers do.
void BM_StartAndFinishTweens(benchmark::State& state) {
    World world;
    std::vector<Transform*> objects;
    for (int i = 0; i < state.range(0); ++i)
        objects.push_back(&world.CreateGameObject("Number")->GetTransform());
    for (auto _ : state) {
        // The handles are dropped; the tweens run on in the world's frames.
        for (Transform* t : objects) Tweens::Scale(*t, 1.2f, 0.05f);
        // Four frames outlast the 0.05 s tween as long as a frame takes at least 0.0125 s; with
        // shorter frames, tweens would pile up from one iteration to the next.
        world.RunFrames(4);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Animators with a looping state that drives two curves and raises an event.
void BM_FrameWithAnimators(benchmark::State& state) {
    World world;
    // One controller is built up front and shared by all the animators.
    auto c = std::make_shared<AnimatorController>();
    auto& idle = c->AddState("Idle", 0.8f, true);
    idle.clip->AddCurve("", "localScale.y", AnimationCurve::EaseInOut(0, 1, 1, 1.1f))
        .AddCurve("", "localPosition.y", AnimationCurve::EaseInOut(0, 0, 1, 0.2f))
        .AddEvent(0.5f, "Step");
    for (int i = 0; i < state.range(0); ++i)
        world.CreateGameObject("Monster")->AddComponent<Animator>()->SetController(c);
    world.RunFrames(2);
    for (auto _ : state) world.Step(World::kHeadlessFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FrameWithRunningTweens)->Arg(600)->Unit(benchmark::kMicrosecond);
// The count must match the benchmark above, as the difference between the two figures is the cost
// of the tweens.
BENCHMARK(BM_FrameWithoutTweens)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartAndFinishTweens)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithAnimators)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
