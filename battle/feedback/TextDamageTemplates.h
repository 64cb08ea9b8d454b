#pragma once
// The five floating damage numbers ("TextDamage/text physic damage", "... magic damage", "... crit
// physic damage", "... crit magic damage", "... true damage") and the small HP bar a fighter carries
// over its head. A number is a rectangle for the scene's world canvas with a Blackboard whose
// variable "text damage" is its label; it pops up, rises and fades by itself (TextDamageMotion)
// each time it is shown.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace TextDamageTemplates {

// Registers the five templates (those not registered yet).
void Register(platform::World& world);

// A world-space bar `width` world units wide, `height` above the fighter's origin, under the
// fighter (so that it moves with it); returns its fill (full).
platform::Image* AddFighterHpBar(platform::GameObject& fighter, float height, float width = 1.2f);

}  // namespace TextDamageTemplates

// The rise and fade of one shown number, started again whenever the number is shown (enabled).
class TextDamageMotion : public platform::Component {
public:
    // Editor values.
    platform::Ref<platform::Label> m_text;
    platform::Ref<platform::Label> m_shadow;  // follows m_text's text, a little lower
    float m_lifeTime = 1.5f;
    float m_rise = 110;       // canvas units over the life
    float m_popScale = 1.6f;  // the size it starts at, back to 1 in m_popTime
    float m_popTime = 0.12f;
    float m_fadeAfter = 0.9f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(float t);
    float m_elapsed = 0;
};
