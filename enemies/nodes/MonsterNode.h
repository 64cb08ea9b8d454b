#pragma once
// What every monster node does the same way. A node is a component of the monster's root object, so
// its position, facing and the components it looks up are the monster's. It finds the monster's
// bundle once, when it wakes, and keeps it in m_cComp; it reads stats at the moment of use, drives
// the animator by the fixed triggers below, puts the animation speed back to 1 when it ends, moves
// the body horizontally along its facing and deals its hits through DamageExtension. Hits land on
// animation events, which reach every component of the object and are picked by function name.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/live/DamageInfo.h"
#include "battle/live/LiveComponents.h"
#include "platform/ai/BBParameter.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"

namespace MonsterNode {

inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kDead = "Dead";
// The function name of the attack clip's hit event.
inline constexpr const char* kOnAttack = "OnAttack";

// The monster's bundle: its MonsterComponents, else any LiveComponents of the node's object.
platform::Ref<LiveComponents> FindBundle(const platform::Component& node);

// Each does nothing without the bundle or the part it needs. Of the moving triggers ("Idle",
// "Run", "Attack") the last fired wins: firing one resets the two others.
void SetTrigger(const LiveComponents* bundle, std::string_view trigger);
void SetAnimationSpeed(const LiveComponents* bundle, float speed);
// The body's horizontal velocity; the vertical one is kept.
void SetVelocityX(const LiveComponents* bundle, float x);

// Current stats (0 without the bundle's attributes).
float MoveSpeed(const LiveComponents* bundle);
float AttackSpeed(const LiveComponents* bundle);

// The x of the object's right axis: positive when it faces right.
float FacingX(const platform::Component& node);
// The 2D position of the object.
platform::Vec2 Position2D(const platform::Component& node);

// A request from the monster's object and stats with its current physical and magic damage.
DamageInfo CurrentDamage(const platform::Component& node, const LiveComponents* bundle);
// The box of a layout rectangle (its world position, its own size, angle 0): whether a collider of
// the mask's layers overlaps it.
bool AnyInRect(const platform::RectTransform& rect, uint32_t mask);
// The monster's current damages dealt to every fighter of the mask's layers in the rectangle.
std::vector<DamageResult> HitRect(const platform::Component& node, const LiveComponents* bundle,
                                  const platform::RectTransform& rect, uint32_t mask);

// The delayed turn: waits, checking once per frame, until more than `delay` seconds of game time
// have passed or the monster faces the enemy again, then turns toward it. An enemy gone meanwhile
// ends the wait and leaves no side to turn to. Awaited inside the node's own routine.
platform::Routine TurnToEnemyAfter(const platform::Component& node,
                                   const platform::BBParameter<platform::GameObject*>& enemy, float delay);

}  // namespace MonsterNode
