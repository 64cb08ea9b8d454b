/*
 * Runs one scripted scene repeatedly and expects equal results down to the bits. RunScene builds a
 * new world with a fixed seed and step length, holding a stack of crates, a sweeping trigger and
 * an agent led by a behaviour tree, then folds the final poses of the bodies into a hash. The
 * tree's nodes work together through the agent's blackboard entry "target": the service writes the
 * nearest crate there, and the closeness check and the run action read it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/ai/BBParameter.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/ai/Blackboard.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

using namespace platform;

namespace {

constexpr int kBoxLayer = 8;
constexpr int kAgentLayer = 9;

// The agent's behaviour: look for the nearest box every 0.1 s, run at it, and hop when close.
struct FindNearestBox : ServiceNode {
    BBParameter<GameObject*> target{this, "target"};
    void OnUpdate() override {
        Vec3 p = GetTransform().Position();
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, 30, LayerMask::Of(kBoxLayer))) {
            float d = Vec2::Distance({p.x, p.y}, c->GetTransform().Position());
            // The strict comparison keeps the first of two equally near boxes, so the choice then
            // rests on the order of the query's results, which has to be the same in each run.
            if (d < bestDistance) {
                bestDistance = d;
                best = &c->GetGameObject();
            }
        }
        // Written even when nothing was found, so a null clears the old target.
        target.SetValue(best);
    }
};

struct CloseToTarget : DecoratorNode {
    BBParameter<GameObject*> target{this, "target"};
    bool Condition() override {
        GameObject* t = target.Value();
        // Only x is compared, so a crate high up in the stack still counts as close.
        return t && std::fabs(t->GetTransform().Position().x - GetTransform().Position().x) < 1.5f;
    }
};

struct Hop : ActionNode {
    NodeStatus OnExecute() override {
        auto* rb = GetGameObject().GetComponent<Rigidbody2D>();
        // Allows a hop only near something to stand on: the ray reaches 0.7 down from the centre
        // of a circle of radius 0.5, which leaves 0.2 of slack. The agent's own layer is masked
        // out, since the ray starts inside its collider.
        if (Physics2D::Raycast(rb->Position(), {0, -1}, 0.7f, ~LayerMask::Of(kAgentLayer)))
            rb->AddForce({0, 6}, ForceMode2D::Impulse);
        // Succeeds even when no hop was possible, so the selector does not fall through to
        // running.
        return NodeStatus::Success;
    }
};

struct RunAtTarget : ActionNode {
    BBParameter<GameObject*> target{this, "target"};
    NodeStatus OnExecute() override {
        GameObject* t = target.Value();
        if (!t) return NodeStatus::Failure;
        auto* rb = GetGameObject().GetComponent<Rigidbody2D>();
        float dx = t->GetTransform().Position().x - GetTransform().Position().x;
        // Keeps the vertical speed, so that running does not cancel a hop or a fall.
        rb->SetVelocity({dx > 0 ? 3.0f : -3.0f, rb->Velocity().y});
        return NodeStatus::Running;
    }
};

// A kinematic sensor sweeping back and forth.
struct Sweeper : Component {
    int hits = 0;
    void FixedUpdate() override {
        auto* rb = GetGameObject().GetComponent<Rigidbody2D>();
        float x = GetTransform().Position().x;
        // Between the limits the velocity is left alone. The sweeper starts at exactly -6, where
        // neither test applies, and moves off with the velocity RunScene gives it.
        if (x > 6) rb->SetVelocity({-4, 0});
        if (x < -6) rb->SetVelocity({4, 0});
    }
    void OnTriggerEnter2D(Collider2D&) override { ++hits; }
};

struct SceneResult {
    uint64_t hash = 1469598103934665603ull;
    int sweeperHits = 0;
    float agentX = 0;
};

void Mix(uint64_t& h, float v) {
    uint32_t bits;
    // Copies the bits, as reading a float through an integer pointer would be undefined behaviour.
    // Working on bits lets the smallest difference in a pose count.
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        // Takes the bytes from the lowest up, by shifting, so the result does not depend on the
        // machine's byte order. Multiplying after each byte makes the order of the values matter
        // too.
        h ^= (bits >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
}

SceneResult RunScene(float nudge) {
    // Declared before the world and so destroyed after it, which keeps the data folder in place
    // for the world's whole life.
    thornvale::test::TempDir dir;
    WorldOptions options;
    options.dataFolder = dir.Str();
    options.seed = 99;
    World world(options);
    world.GetTime().SetFixedDeltaTime(1.0f / 60.0f);

    auto box = [&](const char* name, Vec2 at, Vec2 size, bool dynamic) {
        auto* go = world.CreateGameObject(name);
        go->GetTransform().SetPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        if (dynamic) {
            go->SetLayer(kBoxLayer);
            go->AddComponent<Rigidbody2D>();
        }
        return go;
    };
    box("ground", {0, -0.5f}, {40, 1}, false);
    // The spacing of 1.02 leaves gaps of 0.02 between the crates, and x shifts by 0, 0.05 and 0.10
    // in turn. The nudge moves crate 5 alone: with 0.01 it starts at x = 4 + 0.10 + 0.01 = 4.11.
    for (int i = 0; i < 12; ++i)
        box("crate", {4.0f + 0.05f * (i % 3) + (i == 5 ? nudge : 0), 0.5f + 1.02f * i}, {1, 1}, true);

    auto* sweeper = world.CreateGameObject("sweeper");
    sweeper->GetTransform().SetPosition({-6, 1.5f, 0});
    auto* zone = sweeper->AddComponent<BoxCollider2D>();
    zone->SetSize({1, 3});
    zone->SetIsTrigger(true);
    auto* sweeperBody = sweeper->AddComponent<Rigidbody2D>();
    sweeperBody->SetBodyType(RigidbodyType2D::Kinematic);
    sweeperBody->SetVelocity({4, 0});
    auto* sweep = sweeper->AddComponent<Sweeper>();

    auto* agent = world.CreateGameObject("agent");
    agent->SetLayer(kAgentLayer);
    agent->GetTransform().SetPosition({-10, 0.6f, 0});
    agent->AddComponent<Blackboard>();
    agent->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    agent->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    auto* find = agent->AddComponent<FindNearestBox>();
    find->interval = 0.1f;
    auto* close = agent->AddComponent<CloseToTarget>();
    auto* hop = agent->AddComponent<Hop>();
    auto* run = agent->AddComponent<RunAtTarget>();
    // The run action stays Running, so the hop gets its turn through the guard, which may abort
    // the lower-priority branch once the target is close.
    agent->AddComponent<BehaviourTree>()->SetRoot(
        bt::Selector(bt::Guard(*close, bt::AbortMode::LowerPriority, bt::Action(*hop)), bt::Action(*run))
            .With(*find));

    world.RunFrames(600);
    // One physics step per frame: the fixed step set above matches the frame length.
    EXPECT_EQ(world.Service<PhysicsWorld>().StepCount(), 600u);

    SceneResult result;
    // The hash depends on the order in which the bodies are listed, so that order has to repeat as
    // well.
    for (Rigidbody2D* rb : world.FindObjectsOfType<Rigidbody2D>()) {
        Mix(result.hash, rb->Position().x);
        Mix(result.hash, rb->Position().y);
        Mix(result.hash, rb->Rotation());
    }
    result.sweeperHits = sweep->hits;
    result.agentX = agent->GetTransform().Position().x;
    return result;
}

TEST(PhysicsDeterminism, TheSameScriptedSceneEndsInTheSamePoses) {
    SceneResult first = RunScene(0);
    SceneResult second = RunScene(0);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.sweeperHits, second.sweeperHits);
    // Two runs in which the sensor touched nothing would also agree, so some hits are required.
    EXPECT_GT(first.sweeperHits, 0);
    EXPECT_GT(first.agentX, 0);  // the agent ran over to the crates
    // The hash does see a small change of the scene.
    EXPECT_NE(RunScene(0.01f).hash, first.hash);
}

}  // namespace
