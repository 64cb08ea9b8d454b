#pragma once
// Base of the hero's state nodes: the hero's bundle (found on the node's object when the node wakes)
// and the pieces every state reads through it. A node whose bundle lacks the input gate, the shared
// variables, the settings or the body logs that once and does nothing.

#include <string_view>

#include "battle/hero/CharacterComponents.h"
#include "platform/ai/StateNode.h"

class CharacterStateNode : public platform::StateNode {
public:
    platform::Ref<CharacterComponents> m_cComp;

    void OnAwake() override;

protected:
    // The bundle with every part the states need, or nullptr.
    CharacterComponents* Hero();
    CharacterInput& Input() { return *m_cComp->input; }
    CharacterSharedVariable& Shared() { return *m_cComp->sharedVariable; }
    CharacterConfig& Config() { return *m_cComp->config; }
    platform::Rigidbody2D& Body() { return *m_cComp->body; }
    LiveAttributes* Attributes() { return m_cComp->attributes.Get(); }
    // Animator calls that do nothing without an animator.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Game time.
    double Now() const;
    // Whether the state the link points to is the one being entered.
    static bool Enters(const platform::State* next, const platform::TransitionLink& link);

private:
    bool m_reported = false;
};

// The movement rules the hero's states share.
namespace CharacterMotion {

// Faces right for an input above 0, left below 0; exactly 0 keeps the facing.
void Flip(platform::Transform& transform, float horizontal);
// Moves the body's horizontal velocity towards `targetX` with critically damped smoothing over one
// frame (no speed limit); the vertical velocity is left as it is.
void SmoothHorizontal(platform::Rigidbody2D& body, float targetX, platform::Vec2& currentVelocity,
                      float smoothTime);

}  // namespace CharacterMotion
