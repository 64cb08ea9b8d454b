// Cost of a fight: 50 monsters of the ordinary templates (their trees, animators posing their
// skeletons, bodies and queries) against one hero that never falls, on open ground. The figure is a
// whole frame of the world (1/60 s of simulated time) once the monsters have closed in.

#include <benchmark/benchmark.h>

#include <string>

#include "battle/live/BattleLayers.h"
#include "battle/live/DamageableBase.h"
#include "enemies/templates/EnemyTemplates.h"
#include "foundation/behaviours/EventStateNode.h"
#include "platform/ai/StateMachine.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"

namespace {

using platform::GameObject;

void MakeHero(platform::World& world) {
    GameObject* root = world.CreateGameObject("Hero");
    root->SetTag("Player");
    root->SetLayer(BattleLayers::Character);
    root->GetTransform().SetPosition({0, 1, 0});
    auto* info = root->AddComponent<LiveInfo>();
    info->type = LiveObjectType::Character;
    info->m_postEvent = false;
    auto* attributes = root->AddComponent<LiveAttributes>();
    attributes->ImportFrom({{"hp", 1e12f}}, true);
    auto* components = root->AddComponent<LiveComponents>();
    root->AddComponent<platform::BoxCollider2D>()->SetSize({1, 2});
    auto* machine = root->AddComponent<platform::StateMachine>();
    auto* damageable = root->AddComponent<DamageableBase>();
    machine->AddState("Stand", root->AddComponent<EventStateNode>());
    machine->AddAlwaysOnNode(*damageable);
    components->info = info;
    components->attributes = attributes;
    components->damageable = damageable;
}

void Monsters(benchmark::State& state) {
    platform::Log::SetConsole(false);
    platform::WorldOptions o;
    o.dataFolder = "/tmp/thornvale-bench";
    platform::World world(o);
    BattleLayers::Apply(world);
    EnemyTemplates::Register(world);
    GameObject* ground = world.CreateGameObject("Ground");
    ground->SetLayer(BattleLayers::Ground);
    ground->GetTransform().SetPosition({0, -1, 0});
    ground->AddComponent<platform::BoxCollider2D>()->SetSize({200, 2});
    MakeHero(world);

    const auto& links = EnemyTemplates::LinkTemplates();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const std::string& link = links[i % links.size()];
        const bool flying = link == "qua" || link == "ong";
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float x = side * (3 + 0.6f * static_cast<float>(i / 2));
        platform::Template* t = world.GetResources().Load("Enemy/" + link);
        GameObject* monster = world.Instantiate(*t, nullptr, {x, flying ? 4.5f : 1.5f, 0});
        monster->GetComponent<LiveAttributes>()->ImportFrom(
            {{"p_dmg", 5}, {"hp", 1e9f}, {"atk_speed", 1}, {"move_speed", 2}}, true);
    }
    // Into the fight: every monster has found the hero and most are attacking.
    for (int i = 0; i < 300; ++i) world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.counters["monsters"] = count;
}
BENCHMARK(Monsters)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
