/*
 * Turns a damage request into an applied hit and its consequences. TakeDamage checks its
 * conditions first, then lets DamageExtension lower the hit points, stores the result in
 * m_damageResult and calls the two hooks, which raise their events from that stored result.
 * DeadInstant reaches the same transition and event without a request.
 */
#include "battle/live/DamageableBase.h"

#include "battle/live/DamageExtension.h"
#include "platform/ai/StateMachine.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using platform::Log;

void DamageableBase::Awake() {
    if (!m_cComp) m_cComp = GetGameObject().GetComponent<LiveComponents>();
}

LiveAttributes* DamageableBase::Attributes() {
    // Repeats the lookup of Awake, so that a hit arriving before it still finds the bundle.
    if (!m_cComp) m_cComp = GetGameObject().GetComponent<LiveComponents>();
    LiveAttributes* attributes = m_cComp ? m_cComp->attributes.Get() : nullptr;
    if (!attributes && !m_reportedNoAttributes) {
        m_reportedNoAttributes = true;
        Log::Error("<color=red>DamageableBase không tìm thấy LiveAttributes qua LiveComponents</color>",
                   GetGameObject().Name());
    }
    return attributes;
}

void DamageableBase::BackToDead() {
    platform::StateMachine* machine = Machine();
    if (!machine) return;
    platform::State* current = machine->CurrentState();
    if (!current) {
        Log::Info(kCurrentStateNull, GetGameObject().Name());
        return;
    }
    platform::StateNode* dead = m_dead.target.Get();
    // A machine already in the dead state is left alone, so further hits on a dead fighter do not
    // enter it again.
    if (dead && !current->Holds(*dead)) Transition(m_dead);
}

std::optional<DamageResult> DamageableBase::TakeDamage(const DamageInfo& damageInfo) {
    LiveAttributes* attributes = Attributes();
    if (!attributes) return std::nullopt;
    if (attributes->remainingHP <= 0) {
        BackToDead();
        return std::nullopt;
    }
    if (m_canTakeDamage) return std::nullopt;
    const double now = GetWorld().GetTime().Time();
    // With a window of 0.5 and a hit applied at 10.0, one at 10.4 is dropped and one at 10.5
    // counts.
    if (now - m_timeLastTakeDamage < m_invulnerableTime) return std::nullopt;

    // Stamped before the listeners run, so a hit they deal back at once already falls inside a
    // window above 0.
    m_timeLastTakeDamage = now;
    m_damageResult = DamageExtension::TakeDamage(damageInfo, GetGameObject(), *attributes);
    platform::RunGuarded("OnTakeDamage", GetGameObject().Name(), [this] { OnTakeDamage(); });
    // Read after the listeners, so a heal given by one of them can still prevent the death.
    if (attributes->remainingHP <= 0) OnOutOfHp();
    return m_damageResult;
}

void DamageableBase::OnTakeDamage() {
    if (m_damageResult) m_OnTakeDamage.Invoke(*m_damageResult);
}

void DamageableBase::OnOutOfHp() {
    Transition(m_dead);
    if (m_damageResult) m_OnOutOfHp.Invoke(*m_damageResult);
}

void DamageableBase::DeadInstant() {
    if (LiveAttributes* attributes = Attributes()) attributes->remainingHP = 0;
    Transition(m_dead);
    if (m_damageResult) {
        m_OnOutOfHp.Invoke(*m_damageResult);
        return;
    }
    DamageResult none;
    none.receiver = &GetSceneObject();
    none.receiverAttr = m_cComp ? m_cComp->attributes : platform::Ref<LiveAttributes>();
    m_OnOutOfHp.Invoke(none);
}

platform::GameObject& DamageableBase::GetSceneObject() const {
    return *GetGameObject().Root();
}
