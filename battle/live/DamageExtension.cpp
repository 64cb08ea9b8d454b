/*
 * Computes and applies battle damage. The area functions gather colliders and reduce them to
 * distinct root objects; each root then goes through DealDamage, which looks up its IDamageable
 * and lets that take the hit. TakeDamage runs the formula, lowers the receiver's hit points and
 * heals the sender by life steal. CalulateDamage runs the same formula without changing hit
 * points.
 */
#include "battle/live/DamageExtension.h"

#include <algorithm>
#include <span>

#include "battle/live/IDamageable.h"
#include "battle/live/LiveInfo.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace DamageExtension {

using platform::GameObject;

namespace {

// Defence took the amount to 0 or below: a requested amount still deals 1.
float Floor(float amount, float requested) {
    // With defence 50, a requested 30 deals 1, while a requested 0 stays 0; a purely physical hit
    // thus gains no magic damage.
    if (amount > 0) return amount;
    return requested > 0 ? 1.0f : 0.0f;
}

// The order decides the numbers. Example, physical only: 100 with 0.2 more damage to monsters is
// 120; reduced_damage 0.1 leaves 108; defence 30 cut by reduced_defense 0.5 is 15, leaving 93; a
// crit with crit_damage 0.5 makes 139.5; life_steal 0.1 then returns 13.95.
DamageResult Formula(const DamageInfo& damageInfo, const GameObject& receiver, LiveAttributes* receiverAttr,
                     platform::Random& random) {
    DamageResult result;
    const LiveAttributeValues sender = damageInfo.SenderValues();
    // Without receiver attributes, default-constructed values stand in.
    const LiveAttributeValues target = receiverAttr ? receiverAttr->Values() : LiveAttributeValues{};
    float p = damageInfo.physicDamage;
    float m = damageInfo.magicDamage;
    float dp = target.physic_def;
    float dm = target.magic_def;
    MoreDamageToType(sender, receiver, p, m);
    ReduceDamage(target, p, m);
    ReduceDef(sender, dp, dm);
    // Floor gets the amount originally requested, so a hit reduced to nothing still counts as
    // requested.
    p = Floor(p - dp, damageInfo.physicDamage);
    m = Floor(m - dm, damageInfo.magicDamage);
    result.hasCrit = CritDamage(damageInfo, p, m, random);
    // Taken after the crit, so a crit steals more; true damage is left out.
    result.lifeStealed = LifeSteal(sender, p, m);
    result.physicDamage = p;
    result.magicDamage = m;
    // True damage skips bonuses, reductions, defence and crits.
    result.trueDamage = damageInfo.trueDamage;
    return result;
}

// The root objects of the colliders, each once, in the order of their first collider.
std::vector<DamageResult> HitRoots(const DamageInfo& damageInfo, std::span<platform::Collider2D* const> found,
                                   uint32_t layerMask) {
    std::vector<GameObject*> roots;
    for (platform::Collider2D* c : found) {
        // The mask is tested here too because the collider overload searches without a filter and
        // its buffer may hold nulls.
        if (!c || !(layerMask & platform::LayerMask::Of(c->GetGameObject().Layer()))) continue;
        GameObject* root = c->GetGameObject().Root();
        // A fighter with several colliders under one root is hit once.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    std::vector<DamageResult> results;
    // Held as references and looked up again before each hit, since an earlier hit may remove a
    // later target.
    std::vector<platform::Ref<GameObject>> alive(roots.begin(), roots.end());
    for (auto& root : alive)
        if (GameObject* target = root.Get())
            if (auto result = DealDamage(damageInfo, *target)) results.push_back(std::move(*result));
    return results;
}

}  // namespace

DamageInfo GenerateDamageInfo(GameObject* sender, LiveAttributes* senderAttr, float physicDamage,
                              float magicDamage) {
    DamageInfo info;
    info.SetSender(sender, senderAttr);
    info.physicDamage = physicDamage;
    info.magicDamage = magicDamage;
    return info;
}

DamageInfo GenerateDamageInfo(GameObject* sender, LiveAttributes* senderAttr) {
    // Reads the stats at the time of the call; without attributes both amounts are 0.
    float p = senderAttr ? senderAttr->physic_damage.Value() : 0.0f;
    float m = senderAttr ? senderAttr->magic_damage.Value() : 0.0f;
    return GenerateDamageInfo(sender, senderAttr, p, m);
}

// Still rolls for the crit unless notCrit is set, so two calls can differ and each roll advances
// the world's random sequence.
DamageResult CalulateDamage(const DamageInfo& damageInfo, GameObject& receiver) {
    return Formula(damageInfo, receiver, receiver.GetComponentInParent<LiveAttributes>(),
                   receiver.GetWorld().GetRandom());
}

DamageResult TakeDamage(const DamageInfo& damageInfo, GameObject& receiver, LiveAttributes& receiverAttr) {
    DamageResult result = Formula(damageInfo, receiver, &receiverAttr, receiver.GetWorld().GetRandom());
    result.sender = damageInfo.sender;
    result.receiver = &receiver;
    result.receiverAttr = &receiverAttr;
    result.repulse = damageInfo.repulse;
    result.repulseZero = damageInfo.repulseZero;
    result.isDamageBack = damageInfo.isDamageBack;

    // The result keeps the full amounts even beyond the hit points left: a hit of 50 on 30 leaves
    // 0 and still reports 50.
    float hp = receiverAttr.remainingHP - result.physicDamage - result.magicDamage - result.trueDamage;
    receiverAttr.remainingHP = hp < 0 ? 0.0f : hp;

    LiveAttributes* thief = damageInfo.SenderAttributes();
    // A sender at 0 hit points gets nothing back, so life steal cannot revive it.
    if (thief && thief->remainingHP > 0 && result.lifeStealed > 0) {
        const float total = thief->totalHP.Value();
        // Capped at the maximum: 95 plus 13.95 of 100 ends at 100.
        thief->remainingHP = std::min(thief->remainingHP + result.lifeStealed, total);
        // Only the hero's hit points have listeners that read this event as the hero's.
        GameObject* senderObject = damageInfo.sender.Get();
        LiveInfo* info = senderObject ? senderObject->GetComponentInParent<LiveInfo>() : nullptr;
        if (info && info->type == LiveObjectType::Character)
            EventDispatcher::Instance().PostEvent(EventID::Battle::OnCharacterHpChanged, total,
                                                  thief->remainingHP, senderObject);
    }
    return result;
}

std::optional<DamageResult> DealDamage(const DamageInfo& damageInfo, GameObject& target) {
    IDamageable* receiver = target.GetComponentInParent<IDamageable>();
    // An empty optional means nothing there can take damage, unlike a result whose amounts are 0.
    if (!receiver) return std::nullopt;
    return receiver->TakeDamage(damageInfo);
}

std::optional<DamageResult> DealDamage(GameObject* sender, LiveAttributes* senderAttr, GameObject& target) {
    return DealDamage(GenerateDamageInfo(sender, senderAttr), target);
}

std::optional<DamageResult> DealDamage(GameObject* sender, LiveAttributes* senderAttr, float physicDamage,
                                       float magicDamage, GameObject& target) {
    return DealDamage(GenerateDamageInfo(sender, senderAttr, physicDamage, magicDamage), target);
}

std::vector<DamageResult> DealDamageArea(const DamageInfo& damageInfo, platform::Vec2 centre,
                                         platform::Vec2 size, uint32_t layerMask, float angle) {
    auto found = platform::Physics2D::OverlapBoxAll(centre, size, angle, layerMask);
    return HitRoots(damageInfo, found, layerMask);
}

std::vector<DamageResult> DealDamageArea(const DamageInfo& damageInfo, const platform::RectTransform& area,
                                         uint32_t layerMask, float angle) {
    // Position is used as the box centre, and the tilt comes from the angle argument alone.
    platform::Vec3 p = area.Position();
    return DealDamageArea(damageInfo, platform::Vec2{p.x, p.y}, area.Size(), layerMask, angle);
}

std::vector<DamageResult> DealDamageArea(const DamageInfo& damageInfo, const platform::Collider2D& collider,
                                         uint32_t layerMask, int maxResult) {
    if (maxResult <= 0) return {};
    // maxResult limits colliders, not targets, and counts them before the layer test and the
    // merging by root. With 4, a monster with three colliders may leave room for just one more.
    std::vector<platform::Collider2D*> buffer(static_cast<size_t>(maxResult), nullptr);
    platform::Physics2D::OverlapCollider(collider, platform::ContactFilter2D::NoFilter(), buffer);
    return HitRoots(damageInfo, buffer, layerMask);
}

std::vector<DamageResult> DealDamageCircleArea(const DamageInfo& damageInfo, platform::Vec2 centre,
                                               float radius, uint32_t layerMask) {
    auto found = platform::Physics2D::OverlapCircleAll(centre, radius, layerMask);
    return HitRoots(damageInfo, found, layerMask);
}

void MoreDamageToType(const LiveAttributeValues& senderAttr, const GameObject& receiver, float& physicDmg,
                      float& magicDmg) {
    LiveInfo* info = receiver.GetComponentInParent<LiveInfo>();
    // A receiver without LiveInfo, like a Character, takes the unchanged amounts.
    if (!info) return;
    float f = 0;
    switch (info->type) {
        case LiveObjectType::Monster:
            f = senderAttr.moreDamageToMonster;
            break;
        case LiveObjectType::MiniBoss:
        case LiveObjectType::Boss:
            f = senderAttr.moreDamageToBoss;
            break;
        case LiveObjectType::Character:
            return;
    }
    // The bonus is a fraction: 0.25 turns 40 into 50.
    physicDmg = physicDmg + physicDmg * f;
    magicDmg = magicDmg + magicDmg * f;
}

void ReduceDamage(const LiveAttributeValues& receiverAttr, float& physicDmg, float& magicDmg) {
    // A fraction as well: 0.25 turns 80 into 60. At 1 nothing remains, and Formula's Floor then
    // still deals 1 of a requested amount.
    const float r = receiverAttr.reduced_damage;
    physicDmg = physicDmg - r * physicDmg;
    magicDmg = magicDmg - r * magicDmg;
}

void ReduceDef(const LiveAttributeValues& senderAttr, float& physicDef, float& magicDef) {
    // Weakens the defence for this hit alone, as the caller passes copies: 0.25 turns 40 into 30,
    // and 1 ignores defence.
    const float s = senderAttr.reduced_defense;
    physicDef = physicDef - s * physicDef;
    magicDef = magicDef - s * magicDef;
}

bool CritDamage(const DamageInfo& damageInfo, float& physicDmg, float& magicDmg, platform::Random& random) {
    // notCrit wins over definitelyCrit and skips the roll.
    if (damageInfo.notCrit) return false;
    const LiveAttributeValues sender = damageInfo.SenderValues();
    const float x = random.RangeExclusive(0.0f, 100.0f);
    // crit_rate is a fraction, so 0.25 crits on rolls below 25. A forced crit still uses up a
    // roll.
    const bool crit = x < sender.crit_rate * 100.0f || damageInfo.definitelyCrit;
    if (crit) {
        // crit_damage is the extra share, not the whole factor: 0.5 turns 80 into 120.
        physicDmg = physicDmg + physicDmg * sender.crit_damage;
        magicDmg = magicDmg + magicDmg * sender.crit_damage;
    }
    return crit;
}

float LifeSteal(const LiveAttributeValues& senderAttr, float physicDmg, float magicDmg) {
    return (physicDmg + magicDmg) * senderAttr.life_steal;
}

}  // namespace DamageExtension
