/*
 * Gives the nodes their access to the monster's animator, body, stats and hits. The functions that
 * take a bundle accept null and look up the part they need at each call, so a missing part turns a
 * command into nothing and a stat into 0. Nothing is stored here: the nodes hold the bundle, and
 * the delayed turn keeps its start time in its own routine.
 */
#include "enemies/nodes/MonsterNode.h"

#include "battle/live/DamageExtension.h"
#include "foundation/motion/BodyMotionExtension.h"
#include "foundation/motion/TransformExtension.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"

namespace MonsterNode {

platform::Ref<LiveComponents> FindBundle(const platform::Component& node) {
    // Asked for first, because the general lookup below could return another LiveComponents of the
    // same object. With neither present the result is empty.
    if (auto* monster = node.GetGameObject().GetComponent<MonsterComponents>()) return monster;
    return node.GetGameObject().GetComponent<LiveComponents>();
}

void SetTrigger(const LiveComponents* bundle, std::string_view trigger) {
    platform::Animator* animator = bundle ? bundle->animator.Get() : nullptr;
    if (!animator) return;
    // Of "Idle", "Run" and "Attack" the last one fired wins: one fired earlier and not yet taken
    // (in the same frame, or while its state was already playing) would otherwise pull the monster
    // straight back out of the state asked for now.
    const platform::AnimatorController* controller = animator->Controller();
    // Firing "Run" resets "Idle" and "Attack"; firing "Dead" matches none of the three and resets
    // them all. Names the controller does not declare are skipped, and without a controller the
    // trigger is still fired.
    for (const char* other : {kIdle, kRun, kAttack})
        if (trigger != other && controller && controller->FindParameter(other) >= 0)
            animator->ResetTrigger(other);
    animator->SetTrigger(trigger);
}

void SetAnimationSpeed(const LiveComponents* bundle, float speed) {
    if (platform::Animator* animator = bundle ? bundle->animator.Get() : nullptr) animator->SetSpeed(speed);
}

void SetVelocityX(const LiveComponents* bundle, float x) {
    if (platform::Rigidbody2D* body = bundle ? bundle->body.Get() : nullptr)
        BodyMotionExtension::SetVelocityX(*body, x);
}

float MoveSpeed(const LiveComponents* bundle) {
    LiveAttributes* attributes = bundle ? bundle->attributes.Get() : nullptr;
    return attributes ? attributes->move_speed.Value() : 0;
}

float AttackSpeed(const LiveComponents* bundle) {
    LiveAttributes* attributes = bundle ? bundle->attributes.Get() : nullptr;
    return attributes ? attributes->atk_speed.Value() : 0;
}

float FacingX(const platform::Component& node) {
    // Serves as a signed factor for speeds: a right axis of (-1, 0) turns a speed of 3 into a
    // velocity of -3.
    return node.GetTransform().Right().x;
}

platform::Vec2 Position2D(const platform::Component& node) {
    return platform::Vec2(node.GetTransform().Position());
}

DamageInfo CurrentDamage(const platform::Component& node, const LiveComponents* bundle) {
    LiveAttributes* attributes = bundle ? bundle->attributes.Get() : nullptr;
    return DamageExtension::GenerateDamageInfo(&node.GetGameObject(), attributes);
}

bool AnyInRect(const platform::RectTransform& rect, uint32_t mask) {
    return platform::Physics2D::OverlapBox(platform::Vec2(rect.Position()), rect.Size(), 0, mask) != nullptr;
}

std::vector<DamageResult> HitRect(const platform::Component& node, const LiveComponents* bundle,
                                  const platform::RectTransform& rect, uint32_t mask) {
    // The damage is built at the moment of the hit, so a stat changed since the attack began
    // already counts.
    return DamageExtension::DealDamageArea(CurrentDamage(node, bundle), rect, mask, 0);
}

// The node and the enemy parameter are held by reference across the waits, so both must outlive
// the routine.
platform::Routine TurnToEnemyAfter(const platform::Component& node,
                                   const platform::BBParameter<platform::GameObject*>& enemy, float delay) {
    platform::World& world = node.GetWorld();
    const double start = world.GetTime().Time();
    while (true) {
        // Read again every frame, since the blackboard value can change or be cleared during the
        // wait.
        platform::GameObject* target = enemy.Value();
        // The comparison is strict: with a delay of 0 the first check sees 0 > 0, which is false,
        // so a monster facing away waits at least one frame. The null test must come before the
        // facing test, which dereferences the target.
        if (!target || world.GetTime().Time() - start > delay ||
            TransformExtension::IsXLookAt(node.GetTransform(), *target))
            break;
        co_await platform::NextFrame();
    }
    // The loop may have ended because the enemy was gone, so the parameter is checked once more
    // before turning.
    if (platform::GameObject* target = enemy.Value())
        TransformExtension::SetXLookAt(node.GetTransform(), *target);
}

}  // namespace MonsterNode
