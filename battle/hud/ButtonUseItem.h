#pragma once
// An item slot of the battle HUD: a chosen active item's icon, the amount owned, a cover and label
// for its cooldown, and the lock shown on an empty slot. The hero spawner's binder gives a slot to
// each chosen active item and the hero who uses it; pressing it is the battle items' part.

#include <string>

#include "battle/hero/CharacterComponents.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class ButtonUseItem : public platform::Component {
public:
    std::string m_itemID;
    platform::Ref<platform::Image> m_icon;
    platform::Ref<platform::Image> m_cover;
    platform::Ref<platform::GameObject> m_iconLock;
    platform::Ref<platform::Label> m_textCoolDown;
    platform::Ref<platform::Label> m_textSoLuong;
    platform::Ref<platform::Button> m_button;
    platform::Ref<CharacterComponents> m_user;

    // Shows the icon, the labels and the cover and makes the slot usable (the lock the other way
    // round), or hides them and locks it.
    void SetActive(bool value);
    // The material's icon and the amount owned, ready to use.
    void SetItemID(const std::string& itemID);
    void SetUser(CharacterComponents* user) { m_user = user; }
    // No cooldown shown.
    void ResetToCanUse();
};
