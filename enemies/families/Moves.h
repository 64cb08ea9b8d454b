#pragma once
// The moves of the ordinary monsters. Each fires "Run" when it starts, drives the body along the
// monster's facing every tick and never finishes by itself; its end puts the animation speed back
// to 1 and leaves the velocity as it was, so the node that runs next decides what the body does.
//   GroundMove: at the live move speed, the animation playing at that speed (m_moveSpeed keeps the
//     last tick's speed, which the next start plays at until its first tick).
//   FixedSpeedMove: at the template's m_moveSpeed.
//   GatedMove: the ground move, only between the clip's StartMove and EndMove events; in between
//     the body keeps whatever velocity it has. Its first run plays the clip at the live move speed
//     (a last speed of 0 would hold the clip, and with it the StartMove, for ever).

#include "battle/live/LiveComponents.h"
#include "enemies/nodes/TemplateReferences.h"
#include "platform/ai/BehaviourNodes.h"
#include "platform/animation/AnimationEvent.h"

class GroundMove : public platform::ActionNode, public TemplateReferences {
public:
    float m_moveSpeed = 0;
    platform::Ref<LiveComponents> m_cComp;

    void OnAwake() override;
    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void OnEnd(bool aborted) override;
    void ListReferences(ReferenceList& refs) const override;

protected:
    // One tick of the move at the live move speed.
    void Drive();
};

class FixedSpeedMove : public GroundMove {
public:
    platform::NodeStatus OnExecute() override;
};

class GatedMove : public GroundMove {
public:
    // Whether the clip lets the body move now.
    bool m_move = false;

    void OnStart() override;
    platform::NodeStatus OnExecute() override;
    void OnEnd(bool aborted) override;
    void OnAnimationEvent(const platform::AnimationEvent& event) override;

    void StartMove(const platform::AnimationEvent& event);
    void EndMove(const platform::AnimationEvent& event);
};
