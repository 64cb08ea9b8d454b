#pragma once
// Keeps the hero's onGround up to date: on every physics step while it is enabled, whether a collider
// on the ground layers overlaps a circle of m_radiusCheck around the ground-check point. The hero's
// template makes it an always-on node of the state machine, so it runs throughout the battle. It also
// looks once when it starts, so that the first frame already knows.

#include "battle/hero/CharacterComponents.h"
#include "platform/ai/StateNode.h"

class UpdateOnGroundStatus : public platform::StateNode {
public:
    float m_radiusCheck = 0.2f;
    platform::Ref<CharacterComponents> m_cComp;

    void Start() override;
    void FixedUpdate() override;

    // Whether ground lies within `radius` of the hero's ground-check point.
    static bool TouchesGround(const CharacterComponents& hero, float radius);

private:
    void Check();
};
