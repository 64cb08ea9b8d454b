/*
 * Switches a skill slot between shown and locked, and binds a skill to it.
 */
#include "battle/hud/ButtonUseSkill.h"

#include "battle/hud/HudParts.h"
#include "progress/skill/CharacterSkillDI.h"

void ButtonUseSkill::SetActive(bool value) {
    HudParts::Show(m_icon, value);
    HudParts::Show(m_cover, value);
    HudParts::Show(m_textCoolDown, value);
    HudParts::Show(m_iconLock, !value);
}

// Expects SetActive(true) first: binding neither shows the icon nor hides the lock, and it hides
// the cooldown label that SetActive shows.
void ButtonUseSkill::SetSkillID(const std::optional<std::string>& skillID) {
    if (!skillID) {
        GetGameObject().SetActive(false);
        return;
    }
    m_skillID = *skillID;
    if (m_button) m_button->SetInteractable(true);
    if (m_icon) m_icon->sprite = CharacterSkillDI::GetIconFromID(m_skillID).value_or("");
    if (m_cover) m_cover->SetFillAmount(0);
    HudParts::Show(m_textCoolDown, false);
}
