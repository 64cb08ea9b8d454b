#pragma once
// Reports the hero's landings and take-offs while its state is active: from m_delayStartCheck seconds
// after the state began, each frame it feels for ground around the ground-check point and, when that
// differs from what it felt before (kept across re-entries), logs "On Enter Ground" and raises
// m_OnEnterGround, or logs "On Exit Ground" and raises m_OnExitGround.

#include <optional>

#include "battle/hero/CharacterComponents.h"
#include "platform/ai/StateNode.h"
#include "platform/core/Event.h"

class CheckOnGround : public platform::StateNode {
public:
    float m_delayStartCheck = 0.05f;
    float m_radiusCheck = 0.2f;
    platform::Event<> m_OnEnterGround;
    platform::Event<> m_OnExitGround;
    platform::Ref<CharacterComponents> m_cComp;

    void OnAwake() override;
    void OnStateBegin() override;
    void OnStateUpdate() override;

private:
    double m_timeBegin = 0;
    std::optional<bool> m_isTouchGroundPreFrame;
};
