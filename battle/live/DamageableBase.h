#pragma once
// Every fighter's damage receiver, on its root object beside LiveComponents. It is an always-on node
// of the fighter's state machine (the template calls AddAlwaysOnNode), so that it can send the machine
// to the dead state from whatever state is running.
//
// A hit is ignored (answered with nothing) while the fighter is out of hit points (a machine that has
// left the dead state is sent back to it), while m_canTakeDamage is set, or within m_invulnerableTime
// of the last applied hit. Otherwise the formula is applied, m_OnTakeDamage raised (a failing
// override or listener is logged and the hit goes on) and, once the hit points reach 0, the machine
// sent along m_dead and m_OnOutOfHp raised.

#include <optional>

#include "battle/live/DamageInfo.h"
#include "battle/live/DamageResultEvent.h"
#include "battle/live/IDamageable.h"
#include "battle/live/LiveComponents.h"
#include "platform/ai/StateNode.h"
#include "platform/core/Math.h"

class DamageableBase : public platform::StateNode, public IDamageable {
public:
    static constexpr const char* kCurrentStateNull = "Current state null";

    // While set, every hit is ignored (the charge skill writes it).
    bool m_canTakeDamage = false;
    // Seconds of game time after an applied hit during which further hits are ignored.
    float m_invulnerableTime = 0;
    DamageResultEvent m_OnTakeDamage;
    DamageResultEvent m_OnOutOfHp;
    platform::TransitionLink m_dead;
    platform::Ref<LiveComponents> m_cComp;

    std::optional<DamageResult> TakeDamage(const DamageInfo& damageInfo) override;
    virtual void OnTakeDamage();
    virtual void OnOutOfHp();
    // Takes the fighter out at once: no hit points, the dead state, and m_OnOutOfHp with the last
    // result (a result of no damage naming this fighter when it was never hit).
    void DeadInstant();
    // The root object of the receiver's hierarchy.
    platform::GameObject& GetSceneObject() const;

    // Game time of the last applied hit; minus infinity before the first.
    double TimeLastTakeDamage() const { return m_timeLastTakeDamage; }
    const std::optional<DamageResult>& LastDamageResult() const { return m_damageResult; }

    void Awake() override;

protected:
    LiveAttributes* Attributes();

    double m_timeLastTakeDamage = -platform::Mathf::Infinity;
    std::optional<DamageResult> m_damageResult;

private:
    // Sends a running machine that is not in the dead state there.
    void BackToDead();
    bool m_reportedNoAttributes = false;
};
