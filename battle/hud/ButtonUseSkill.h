#pragma once
// A skill slot of the battle HUD: the skill's icon, a cover whose fill shows the cooldown left, its
// label, and the lock shown on an empty slot. The hero spawner's binder shows a slot for each slotted
// skill; pressing it is the skill framework's part.

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class ButtonUseSkill : public platform::Component {
public:
    std::string m_skillID;
    platform::Ref<platform::Image> m_icon;
    platform::Ref<platform::Image> m_cover;
    platform::Ref<platform::GameObject> m_iconLock;
    platform::Ref<platform::Label> m_textCoolDown;
    platform::Ref<platform::Button> m_button;

    // Shows the icon, the cover and the label (and hides the lock), or the other way round; the
    // button's interactable state is left alone.
    void SetActive(bool value);
    // With an id: the skill's icon, interactable, no cooldown shown. Without one: the whole slot hides.
    void SetSkillID(const std::optional<std::string>& skillID);
};
