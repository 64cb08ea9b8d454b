#pragma once
// Fixture of the enemy tests: a fresh world (seeded randomness, simulated frames of 1/60 s) with the
// battle's physics layers, a test hero to fight (hero layer and tag, a body bound, a receiver that
// records every request it is handed) and monsters rigged as templates rig them: bundle, stats,
// a body without gravity, an animator with the fixed triggers on the root, a blackboard and a
// behaviour tree whose nodes the test adds.

#include <memory>
#include <string>
#include <vector>

#include "battle/live/BattleLayers.h"
#include "battle/live/DamageInfo.h"
#include "battle/live/IDamageable.h"
#include "battle/live/LiveComponents.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/ai/Blackboard.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {

// A target that records each request and applies nothing but the record.
class RecordingReceiver : public platform::Component, public IDamageable {
public:
    struct Request {
        DamageInfo info;
        double time = 0;
    };
    std::vector<Request> requests;

    std::optional<DamageResult> TakeDamage(const DamageInfo& damage) override;
};

struct TestHero {
    platform::GameObject* root = nullptr;
    LiveComponents* components = nullptr;
    RecordingReceiver* receiver = nullptr;
    platform::BoxCollider2D* box = nullptr;

    size_t Hits() const { return receiver->requests.size(); }
    void MoveTo(platform::Vec2 p) const { root->GetTransform().SetPosition({p.x, p.y, 0}); }
};

struct TestMonster {
    platform::GameObject* root = nullptr;
    LiveInfo* info = nullptr;
    LiveAttributes* attributes = nullptr;
    MonsterComponents* components = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::Animator* animator = nullptr;
    platform::Blackboard* blackboard = nullptr;
    platform::BehaviourTree* tree = nullptr;

    template <class T>
    T* Add() const {
        return root->AddComponent<T>();
    }
    // A layout rectangle under the monster.
    platform::RectTransform* Rect(const std::string& name, platform::Vec2 localPosition,
                                  platform::Vec2 size) const;
    platform::Transform* Point(const std::string& name, platform::Vec2 localPosition) const;
    std::string State() const;
    platform::Vec2 Position() const { return platform::Vec2(root->GetTransform().Position()); }
    float FacingX() const { return root->GetTransform().Right().x; }
};

struct MonsterSpec {
    platform::Vec2 position{};
    AttributeDictionary attributes{
        {"p_dmg", 10}, {"m_dmg", 2}, {"hp", 50}, {"atk_speed", 1}, {"move_speed", 2}};
    // Seconds of one pass of the "Attack" clip, with its OnAttack event at half of it.
    float attackLength = 1.5f;
    bool withTree = true;
};

class EnemiesTest : public WorldTest {
protected:
    EnemiesTest();

    // The hero-side target, its box centred on its root.
    TestHero MakeHero(platform::Vec2 position, platform::Vec2 size = {1, 2});
    // A monster of the spec, built inside one construction; `rig` adds nodes (and sets the tree's
    // root) before the monster wakes.
    template <class F>
    TestMonster MakeMonster(const MonsterSpec& spec, F&& rig) {
        GetWorld().BeginConstruction();
        TestMonster m = BuildMonster(spec);
        rig(m);
        GetWorld().EndConstruction();
        return m;
    }
    TestMonster MakeMonster(const MonsterSpec& spec = {}) {
        return MakeMonster(spec, [](TestMonster&) {});
    }
    // The controller of the test monsters: Idle, Run, Attack (OnAttack at half of it), Dead.
    static std::shared_ptr<const platform::AnimatorController> Controller(float attackLength);

    void Frames(int n) { GetWorld().RunFrames(n); }
    double Now() { return GetWorld().GetTime().Time(); }

    static constexpr uint32_t kHeroMask = 1u << BattleLayers::Character;
    platform::LogCapture logs_;

private:
    TestMonster BuildMonster(const MonsterSpec& spec);
};

}  // namespace thornvale::test

namespace thornvale::test {

// Reached after the node it follows in a tree: records when, then succeeds.
class Marker : public platform::ActionNode {
public:
    std::vector<double> times;
    platform::NodeStatus OnExecute() override {
        times.push_back(GetWorld().GetTime().Time());
        return platform::NodeStatus::Success;
    }
};

// Runs until the tree stops it (a branch for services to sit beside).
class Forever : public platform::ActionNode {
public:
    platform::NodeStatus OnExecute() override { return platform::NodeStatus::Running; }
};

// How a node under test finishes: the success marker runs after a success, the failure marker
// after a failure (the tree then starts the node again).
struct Outcome {
    Marker* succeeded = nullptr;
    Marker* failed = nullptr;
};
// Makes `node` the tree's whole behaviour, with the two markers behind it.
Outcome WatchOutcome(const TestMonster& monster, platform::ActionNode& node);

}  // namespace thornvale::test
