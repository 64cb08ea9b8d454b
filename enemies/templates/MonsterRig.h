#pragma once
// The parts every monster template builds the same way: the root layout (identity, stats, bundle,
// body, hit box, body bound, blackboard, the animator on the root so its clip events reach the
// nodes, the skeleton drawing on a child, a state machine whose receiver leads to the dead state,
// a behaviour tree, the hit feedback with its bar), and the wiring of a dead state and of the usual
// finders and look-at nodes.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "battle/live/BattleLayers.h"
#include "battle/live/DamageableBase.h"
#include "battle/live/LiveComponents.h"
#include "enemies/dead/DeadBase.h"
#include "enemies/nodes/FindEnemyWithOverlapCircle.h"
#include "enemies/nodes/FindEnemyWithRaycast.h"
#include "enemies/templates/MonsterLooks.h"
#include "foundation/behaviours/EventStateNode.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/ai/Blackboard.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace MonsterTemplates {

// Blackboard names shared by a monster's nodes.
inline constexpr const char* kEnemy = "enemy";
inline constexpr const char* kAttackPosition = "attack position";
inline constexpr const char* kEnemyInBodyBound = "is enemy in body bound";
// The layers monsters look for enemies on.
inline constexpr uint32_t kEnemyMask = 1u << BattleLayers::Character;

struct RigSpec {
    // The template's own name: the controller and skeleton are made once per name.
    std::string name;
    platform::Vec2 body{1, 1};
    bool flying = false;
    // Makes the look (called once per name).
    std::function<MonsterLooks::Look()> look;
    MonsterLooks::Clips clips;
};

struct MonsterRig {
    platform::GameObject* root = nullptr;
    LiveInfo* info = nullptr;
    LiveAttributes* attributes = nullptr;
    MonsterComponents* components = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::BoxCollider2D* hitBox = nullptr;
    platform::RectTransform* bodyBound = nullptr;
    platform::Animator* animator = nullptr;
    platform::Blackboard* blackboard = nullptr;
    platform::BehaviourTree* tree = nullptr;
    platform::StateMachine* machine = nullptr;
    DamageableBase* damageable = nullptr;
    platform::SkeletonAnimation* skeleton = nullptr;
    platform::SkeletonRenderSeparator* separator = nullptr;
    platform::Vec2 size;

    template <class T>
    T* Add() const {
        return root->AddComponent<T>();
    }
    // A layout rectangle under the monster (its own size, centred on its local position).
    platform::RectTransform* Rect(const std::string& name, platform::Vec2 localPosition,
                                  platform::Vec2 size) const;
    platform::Transform* Point(const std::string& name, platform::Vec2 localPosition) const;
    // The box in front of the monster, reaching `reach` beyond its body.
    platform::RectTransform* FrontRect(const std::string& name, float reach) const;

    // The state the machine starts in ("Live": the tree does the work).
    platform::State& EntryState(platform::StateNode& node, const std::string& name = "Live");
    // The receiver's dead state: it switches off the tree, the hit box, the body and `more`, and
    // reports the kill.
    void SetDead(DeadBase& dead, std::initializer_list<platform::Component*> more = {});
    // A burst of the skeleton's parts on death.
    DeadWithExplosionSkeletonPart& BurstOnDeath(float force, float up);

    FindEnemyWithRaycast& RayFinder(float distance = 100);
    FindEnemyWithOverlapCircle& CircleFinder(float radius);
};

MonsterRig Rig(platform::GameObject& root, const RigSpec& spec);

}  // namespace MonsterTemplates
