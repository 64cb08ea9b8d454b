#pragma once
// The one damage formula of the game and the ways attackers hand a request to their targets: one
// target, or every fighter in a box, a layout rectangle, a circle or a collider's shape. Area hits
// find fighters by the root object of each collider the query returns and hit each fighter once per
// call, however many of its colliders lie inside; a collider counts when mask & (1 << its layer).
//
// The formula, in 32-bit floats (S the sender's stats, R the receiver's):
//   P, M = requested physical and magic damage; DP, DM = R's defences
//   bonus by the receiver's kind: Monster x (1 + S.moreDamageToMonster), MiniBoss and Boss
//     x (1 + S.moreDamageToBoss), Character nothing
//   P, M -= R.reduced_damage share;  DP, DM -= S.reduced_defense share;  P -= DP, M -= DM
//   a requested amount above 0 deals at least 1, an amount of 0 stays 0
//   critical hit (never with notCrit; always with definitelyCrit; else a roll in [0, 100) below
//     S.crit_rate x 100): P, M x (1 + S.crit_damage)
//   life stolen = (P + M) x S.life_steal
// Each step is an operation of its own that changes the values passed to it.

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/live/DamageInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"

namespace DamageExtension {

// A request with these amounts, repulse on, every other flag off and no true damage.
DamageInfo GenerateDamageInfo(platform::GameObject* sender, LiveAttributes* senderAttr, float physicDamage,
                              float magicDamage);
// The same with the sender's current physical and magic damage.
DamageInfo GenerateDamageInfo(platform::GameObject* sender, LiveAttributes* senderAttr);

// The formula for a receiver (its stats found on it or its nearest ancestor); changes nothing.
DamageResult CalulateDamage(const DamageInfo& damageInfo, platform::GameObject& receiver);
// The formula with the receiver's stats given, its hit points lowered (never below 0) and the life
// steal given to a sender that is still there and alive (up to its total; the hero's heal is posted
// as EventID::Battle::OnCharacterHpChanged with its total, its remaining hit points and its object).
DamageResult TakeDamage(const DamageInfo& damageInfo, platform::GameObject& receiver,
                        LiveAttributes& receiverAttr);

// Hands the request to the first IDamageable on the target or its ancestors; none when there is no
// receiver or it applied nothing.
std::optional<DamageResult> DealDamage(const DamageInfo& damageInfo, platform::GameObject& target);
std::optional<DamageResult> DealDamage(platform::GameObject* sender, LiveAttributes* senderAttr,
                                       platform::GameObject& target);
std::optional<DamageResult> DealDamage(platform::GameObject* sender, LiveAttributes* senderAttr,
                                       float physicDamage, float magicDamage, platform::GameObject& target);

// Every fighter overlapping a box (angle in degrees) on the mask's layers; the results of the hits
// that applied, in query order.
std::vector<DamageResult> DealDamageArea(const DamageInfo& damageInfo, platform::Vec2 centre,
                                         platform::Vec2 size, uint32_t layerMask, float angle);
// The box of a layout rectangle: centred on its world position, its own unscaled size.
std::vector<DamageResult> DealDamageArea(const DamageInfo& damageInfo, const platform::RectTransform& area,
                                         uint32_t layerMask, float angle);
// Every fighter overlapping the collider (triggers included, its own body left out), looked at in
// at most maxResult colliders.
std::vector<DamageResult> DealDamageArea(const DamageInfo& damageInfo, const platform::Collider2D& collider,
                                         uint32_t layerMask, int maxResult);
std::vector<DamageResult> DealDamageCircleArea(const DamageInfo& damageInfo, platform::Vec2 centre,
                                               float radius, uint32_t layerMask);

// ---- the steps of the formula ----
void MoreDamageToType(const LiveAttributeValues& senderAttr, const platform::GameObject& receiver,
                      float& physicDmg, float& magicDmg);
void ReduceDamage(const LiveAttributeValues& receiverAttr, float& physicDmg, float& magicDmg);
void ReduceDef(const LiveAttributeValues& senderAttr, float& physicDef, float& magicDef);
// True when the hit is critical; draws from `random` only when the request allows a roll.
bool CritDamage(const DamageInfo& damageInfo, float& physicDmg, float& magicDmg, platform::Random& random);
float LifeSteal(const LiveAttributeValues& senderAttr, float physicDmg, float magicDmg);

}  // namespace DamageExtension
