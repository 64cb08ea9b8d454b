#pragma once
// The dead states of monsters: the damage receiver's m_dead link leads to one of them. A dead state
// acts once, at the first begin of its state (a receiver that sends the machine back later finds it
// done): it switches off the listed components, deactivates the listed objects, reports the kill
// through LiveInfo and schedules the monster's destruction m_destroyAfter seconds of game time
// later. DeadWithAnimation then fires "Dead"; DeadWithExplosionSkeletonPart bursts the skeleton
// into its parts; NamDocDead (the poison mushroom) first blasts everything of m_enemyLayer in
// m_rangeExplosion and leaves its blast visual behind in the scene.

#include <cstdint>
#include <vector>

#include "battle/effects/ExplosionSkeletonParts.h"
#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/StateNode.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

class DeadBase : public platform::StateNode, public TemplateReferences {
public:
    bool m_destroy = true;
    float m_destroyAfter = 2;
    std::vector<platform::Ref<platform::Component>> m_listBehaviourToDisable;
    std::vector<platform::Ref<platform::GameObject>> m_listObjectToDeactive;
    platform::Ref<LiveComponents> m_cComp;

    void Awake() override;
    void OnStateBegin() override;
    void ListReferences(ReferenceList& refs) const override;

    // Whether the death has been carried out.
    bool Done() const { return m_done; }

protected:
    // The death's steps, in order; subclasses add theirs before or after.
    virtual void Die();

private:
    bool m_done = false;
};

class DeadWithAnimation : public DeadBase {
protected:
    void Die() override;
};

class DeadWithExplosionSkeletonPart : public DeadBase {
public:
    platform::Ref<ExplosionSkeletonParts> m_explosionSkeletonParts;

    void ListReferences(ReferenceList& refs) const override;

protected:
    void Die() override;
};

class NamDocDead : public DeadBase {
public:
    // The blast's visual under the monster: detached and shown when the monster dies.
    platform::Ref<platform::GameObject> m_explosionEffect;
    platform::Ref<platform::RectTransform> m_rangeExplosion;
    uint32_t m_enemyLayer = 0;

    void ListReferences(ReferenceList& refs) const override;
    // Deals the monster's current damages in the blast's range and leaves the visual in the scene.
    void Explosion();

protected:
    void Die() override;
};
