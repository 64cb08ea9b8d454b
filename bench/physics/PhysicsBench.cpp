// A battle-sized load: 200 bodies (150 solid fighters, crates and loot; 50 triggers: moving hit
// areas and bullets, plus a few fixed ones) on a level of ground and walls, and 50 behaviour trees of
// the monsters' shape (a finder service scanning a circle every 0.1 s, a box check guarding the
// attack with a lower-priority abort, a chase that sets the velocity every tick). Measured: one
// physics step, one tick of the 50 trees, and a whole headless frame with both.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/ai/Blackboard.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;

namespace {

constexpr int kGround = 8, kHero = 9, kEnemy = 10, kLoot = 11, kHit = 12;

struct FindEnemy : ServiceNode {
    BBParameter<GameObject*> enemy{this, "enemy"};
    void OnUpdate() override {
        Vec3 p = GetTransform().Position();
        GameObject* best = nullptr;
        float bestD = 1e9f;
        for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, 15, LayerMask::Of(kHero))) {
            float d = Vec2::Distance({p.x, p.y}, c->GetTransform().Position());
            if (d < bestD) {
                bestD = d;
                best = &c->GetGameObject();
            }
        }
        if (best) enemy.SetValue(best);
    }
};

struct EnemyInRect : DecoratorNode {
    bool Condition() override {
        Vec3 p = GetTransform().Position();
        return Physics2D::OverlapBox({p.x + GetTransform().Right().x, p.y}, {1.5f, 1.5f}, 0,
                                     LayerMask::Of(kHero));
    }
};

struct Attack : ActionNode {
    float started = 0;
    void OnStart() override {
        started = static_cast<float>(GetWorld().GetTime().Time());
        GetGameObject().GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    }
    NodeStatus OnExecute() override {
        return GetWorld().GetTime().Time() - started > 0.5 ? NodeStatus::Success : NodeStatus::Running;
    }
};

struct Chase : ActionNode {
    BBParameter<GameObject*> enemy{this, "enemy"};
    NodeStatus OnExecute() override {
        auto* rb = GetGameObject().GetComponent<Rigidbody2D>();
        GameObject* e = enemy.Value();
        if (!e) return NodeStatus::Failure;
        float dx = e->GetTransform().Position().x - GetTransform().Position().x;
        if (dx * GetTransform().Right().x < 0) GetTransform().SetRight({dx, 0, 0});
        rb->SetVelocity({dx > 0 ? 3.0f : -3.0f, rb->Velocity().y});
        return NodeStatus::Running;
    }
};

// Moves a kinematic trigger back and forth, as hit areas and bullets do.
struct Patrol : Component {
    float speed = 6;
    float range = 20;
    void FixedUpdate() override {
        auto* rb = GetGameObject().GetComponent<Rigidbody2D>();
        float x = GetTransform().Position().x;
        if (x > range) rb->SetVelocity({-speed, 0});
        if (x < -range) rb->SetVelocity({speed, 0});
    }
    void OnTriggerEnter2D(Collider2D&) override {}
};

struct Battle {
    WorldOptions Options() {
        WorldOptions o;
        o.dataFolder = "/tmp/thornvale-bench";
        o.seed = 7;
        return o;
    }
    World world{Options()};
    std::vector<BehaviourTree*> trees;
    int bodies = 0;
    int triggers = 0;

    Battle() {
        Log::SetConsole(false);
        world.GetTime().SetFixedDeltaTime(1.0f / 60.0f);
        auto& physics = world.Service<PhysicsWorld>();
        physics.SetLayersCollide(kEnemy, kEnemy, false);
        physics.SetLayersCollide(kLoot, kEnemy, false);
        physics.SetLayersCollide(kHit, kHit, false);

        auto solid = [&](const std::string& name, Vec2 at, Vec2 size, int layer) {
            auto* go = world.CreateGameObject(name);
            go->SetLayer(layer);
            go->GetTransform().SetPosition({at.x, at.y, 0});
            go->AddComponent<BoxCollider2D>()->SetSize(size);
            return go;
        };
        solid("ground", {0, -0.5f}, {80, 1}, kGround);
        solid("left wall", {-40, 10}, {1, 20}, kGround);
        solid("right wall", {40, 10}, {1, 20}, kGround);

        Random& rng = world.GetRandom();
        // The hero and 4 companions of its layer.
        for (int i = 0; i < 5; ++i) {
            auto* hero = world.CreateGameObject("hero");
            hero->SetLayer(kHero);
            hero->GetTransform().SetPosition({-10.0f + 5 * i, 1.5f, 0});
            auto* capsule = hero->AddComponent<CapsuleCollider2D>();
            capsule->SetSize({0.8f, 2});
            hero->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
            ++bodies;
        }
        // 50 monsters with trees.
        for (int i = 0; i < 50; ++i) {
            auto* m = world.CreateGameObject("monster");
            m->SetLayer(kEnemy);
            m->GetTransform().SetPosition({rng.Range(-35.0f, 35.0f), 1 + rng.Range(0.0f, 6.0f), 0});
            m->AddComponent<Blackboard>();
            m->AddComponent<BoxCollider2D>()->SetSize({1, 1.5f});
            m->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
            auto* find = m->AddComponent<FindEnemy>();
            find->interval = 0.1f;
            auto* inRect = m->AddComponent<EnemyInRect>();
            auto* attack = m->AddComponent<Attack>();
            auto* chase = m->AddComponent<Chase>();
            auto* tree = m->AddComponent<BehaviourTree>();
            tree->SetRoot(bt::Selector(bt::Guard(*inRect, bt::AbortMode::LowerPriority, bt::Action(*attack)),
                                       bt::Action(*chase))
                              .With(*find));
            trees.push_back(tree);
            ++bodies;
        }
        // 95 crates and loot that tumble.
        for (int i = 0; i < 95; ++i) {
            auto* c = world.CreateGameObject("crate");
            c->SetLayer(i % 2 ? kLoot : kGround);
            c->GetTransform().SetPosition({rng.Range(-35.0f, 35.0f), 2 + rng.Range(0.0f, 15.0f), 0});
            if (i % 3 == 0)
                c->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            else
                c->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
            c->AddComponent<Rigidbody2D>()->SetVelocity({rng.Range(-2.0f, 2.0f), 0});
            ++bodies;
        }
        // 50 triggers: 44 moving hit areas and bullets, 6 fixed zones (door triggers).
        for (int i = 0; i < 50; ++i) {
            auto* t = world.CreateGameObject("trigger");
            t->SetLayer(kHit);
            t->GetTransform().SetPosition({rng.Range(-30.0f, 30.0f), rng.Range(0.5f, 4.0f), 0});
            auto* box = t->AddComponent<BoxCollider2D>();
            box->SetSize({1.2f, 1.2f});
            box->SetIsTrigger(true);
            auto* rb = t->AddComponent<Rigidbody2D>();
            if (i < 44) {
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                rb->SetVelocity({i % 2 ? 6.0f : -6.0f, 0});
                t->AddComponent<Patrol>();
            } else {
                rb->SetBodyType(RigidbodyType2D::Static);
            }
            ++bodies;
            ++triggers;
        }
        world.RunFrames(120);  // let the pile settle into a running battle
    }
};

void PhysicsStep200Bodies(benchmark::State& state) {
    Battle battle;
    auto& physics = battle.world.Service<PhysicsWorld>();
    for (auto _ : state) physics.Step(1.0f / 60.0f);
    state.counters["bodies"] = battle.bodies;
    state.counters["triggers"] = battle.triggers;
}
BENCHMARK(PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

void BehaviourTrees50Tick(benchmark::State& state) {
    Battle battle;
    // Ticks run on a world that is stepping, so the time and the poses move as in play.
    int frame = 0;
    for (auto _ : state) {
        for (BehaviourTree* t : battle.trees) t->Tick(1.0f / 60.0f);
        if (++frame % 8 == 0) {
            state.PauseTiming();
            battle.world.Step(1.0 / 60.0);
            state.ResumeTiming();
        }
    }
    state.counters["trees"] = static_cast<double>(battle.trees.size());
}
BENCHMARK(BehaviourTrees50Tick)->Unit(benchmark::kMicrosecond);

// A whole headless frame: fixed updates, one physics step with its callbacks, the 50 tree ticks and
// the rest of the frame loop. Under 1.667 ms is under 10 % of a 60 Hz frame.
void BattleFrame(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) battle.world.Step(1.0 / 60.0);
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
