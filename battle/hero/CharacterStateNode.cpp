/*
 * Gives the hero's states guarded access to the hero's parts and shared movement helpers. A state
 * calls Hero() first and goes on only if it returns a bundle, since the reference accessors in the
 * header dereference without a check.
 */
#include "battle/hero/CharacterStateNode.h"

#include "platform/ai/StateMachine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void CharacterStateNode::OnAwake() {
    if (!m_cComp) m_cComp = GetGameObject().GetComponent<CharacterComponents>();
}

CharacterComponents* CharacterStateNode::Hero() {
    // Looks again when the bundle was not found on waking.
    if (!m_cComp) m_cComp = GetGameObject().GetComponent<CharacterComponents>();
    CharacterComponents* hero = m_cComp.Get();
    if (hero && hero->input && hero->sharedVariable && hero->config && hero->body) return hero;
    // States may ask on each frame, so the flag keeps the log to one entry per node.
    if (!m_reported) {
        m_reported = true;
        platform::Log::Error(
            "<color=red>Hero state without its input, shared variables, config or body</color>",
            GetGameObject().Name());
    }
    return nullptr;
}

void CharacterStateNode::SetTrigger(std::string_view trigger) {
    if (m_cComp && m_cComp->animator) m_cComp->animator->SetTrigger(trigger);
}

void CharacterStateNode::ResetTrigger(std::string_view trigger) {
    if (m_cComp && m_cComp->animator) m_cComp->animator->ResetTrigger(trigger);
}

double CharacterStateNode::Now() const {
    return GetWorld().GetTime().Time();
}

bool CharacterStateNode::Enters(const platform::State* next, const platform::TransitionLink& link) {
    const platform::StateNode* target = link.target.Get();
    // False when no state follows or the link has no target.
    return next && target && next->Holds(*target);
}

namespace CharacterMotion {

void Flip(platform::Transform& transform, float horizontal) {
    if (horizontal > 0)
        transform.SetRight({1, 0, 0});
    else if (horizontal < 0)
        transform.SetRight({-1, 0, 0});
}

void SmoothHorizontal(platform::Rigidbody2D& body, float targetX, platform::Vec2& currentVelocity,
                      float smoothTime) {
    const platform::Vec2 velocity = body.Velocity();
    // The vertical target equals the current value, and only x of the result is used. The caller
    // must keep currentVelocity between frames, as SmoothDamp carries its rate of change there.
    const platform::Vec2 smoothed =
        platform::Vec2::SmoothDamp(velocity, {targetX, velocity.y}, currentVelocity, smoothTime,
                                   platform::Mathf::Infinity, body.GetWorld().GetTime().DeltaTime());
    body.SetVelocity({smoothed.x, velocity.y});
}

}  // namespace CharacterMotion
