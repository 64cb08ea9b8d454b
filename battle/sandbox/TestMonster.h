#pragma once
// A stand-in monster for tests and the developer sandbox until the monster families exist: a real
// fighter (body, body bound, damage receiver, contact damage, the hit feedback with its bar over the
// head and a flinch) that walks toward the hero (the object tagged "Player") when there is one, and,
// out of hit points, plays "Dead", reports its kill once and destroys itself. Only tests and developer scenes
// register it, under the "Enemy/" template paths of the enemy table.

#include <memory>
#include <string>

#include "battle/live/LiveComponents.h"
#include "platform/ai/StateNode.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace TestMonster {

inline constexpr platform::Vec2 kMonsterBody{1.2f, 1.6f};
inline constexpr platform::Vec2 kMiniBossBody{1.8f, 2.4f};
inline constexpr platform::Vec2 kBossBody{2.6f, 3.4f};

// Builds the stand-in on a template root: the body bound, body collider and contact trigger are
// bodySize large, centred on the root.
void Build(platform::GameObject& root, const std::string& name, platform::Vec2 bodySize);
// Registers "Enemy/<linkTemplate>".
void Register(platform::World& world, const std::string& linkTemplate,
              platform::Vec2 bodySize = kMonsterBody);
// Registers every template the enemy table names that has none yet, sized by the enemy's kind.
void RegisterAll(platform::World& world);

}  // namespace TestMonster

// Walks toward the hero at the monster's move speed and stops m_stopDistance short of it.
class TestMonsterWalk : public platform::StateNode {
public:
    float m_stopDistance = 0.4f;

    void OnAwake() override;
    void OnStateBegin() override;
    void OnStateUpdate() override;
    void OnStateEnd(const platform::State* next) override;

private:
    platform::GameObject* Hero();
    platform::Ref<MonsterComponents> m_cComp;
    platform::Ref<platform::GameObject> m_hero;
};

// Stops, plays "Dead", reports the kill and destroys the monster once the clip has played.
class TestMonsterDead : public platform::StateNode {
public:
    void OnAwake() override;
    void OnStateBegin() override;

private:
    platform::Ref<MonsterComponents> m_cComp;
    platform::RoutineHandle m_finish;
};
