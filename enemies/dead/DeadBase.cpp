/*
 * Carries out a monster's death through one guarded entry: OnStateBegin calls the virtual Die, and
 * each variant puts its own step before or after DeadBase::Die. The shared steps go through the
 * component bundle, which Awake looks up when none is linked.
 */
#include "enemies/dead/DeadBase.h"

#include "battle/live/DamageExtension.h"
#include "enemies/nodes/MonsterNode.h"
#include "platform/core/World.h"

void DeadBase::Awake() {
    if (!m_cComp) m_cComp = MonsterNode::FindBundle(*this);
}

void DeadBase::ListReferences(ReferenceList& refs) const {
    refs.RequireBundle(*this, m_cComp, {BundlePart::Info});
}

void DeadBase::OnStateBegin() {
    if (m_done) return;
    // Set before Die runs, so a state begin caused by one of its steps returns at once.
    m_done = true;
    Die();
}

// Empty links in the lists are skipped. A missing LiveInfo means no kill is reported, but the
// destruction is still scheduled.
void DeadBase::Die() {
    for (auto& behaviour : m_listBehaviourToDisable)
        if (platform::Component* c = behaviour.Get()) c->SetEnabled(false);
    for (auto& object : m_listObjectToDeactive)
        if (platform::GameObject* go = object.Get()) go->SetActive(false);
    if (LiveInfo* info = m_cComp ? m_cComp->info.Get() : nullptr)
        info->OnKilled();
    else
        ReferencesReady(*this);
    if (m_destroy) GetWorld().Destroy(GetGameObject(), m_destroyAfter);
}

void DeadWithAnimation::Die() {
    DeadBase::Die();
    // With m_destroy set, the clip has m_destroyAfter seconds before the monster goes.
    MonsterNode::SetTrigger(m_cComp.Get(), MonsterNode::kDead);
}

void DeadWithExplosionSkeletonPart::ListReferences(ReferenceList& refs) const {
    DeadBase::ListReferences(refs);
    refs.Require("m_explosionSkeletonParts", static_cast<bool>(m_explosionSkeletonParts));
}

void DeadWithExplosionSkeletonPart::Die() {
    DeadBase::Die();
    if (ExplosionSkeletonParts* burst = m_explosionSkeletonParts.Get())
        burst->Explosive();
    else
        ReferencesReady(*this);
}

void NamDocDead::ListReferences(ReferenceList& refs) const {
    DeadBase::ListReferences(refs);
    refs.Require("m_explosionEffect", static_cast<bool>(m_explosionEffect));
    refs.Require("m_rangeExplosion", static_cast<bool>(m_rangeExplosion));
    refs.Require("m_enemyLayer", m_enemyLayer != 0);
}

void NamDocDead::Explosion() {
    auto* bundle = GetGameObject().GetComponent<MonsterComponents>();
    if (platform::RectTransform* range = m_rangeExplosion.Get())
        DamageExtension::DealDamageArea(MonsterNode::CurrentDamage(*this, bundle), *range, m_enemyLayer, 0);
    else
        ReferencesReady(*this);
    if (platform::GameObject* effect = m_explosionEffect.Get()) {
        // Detached before the monster is destroyed, which would otherwise take its children along.
        effect->SetParent(nullptr, true);
        effect->SetActive(true);
    }
}

void NamDocDead::Die() {
    // The blast comes first, while the components and objects that the base steps switch off are
    // still active.
    Explosion();
    DeadBase::Die();
}
