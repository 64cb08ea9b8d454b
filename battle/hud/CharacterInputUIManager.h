#pragma once
// Binds the battle HUD to a hero: one skill slot per slotted skill (the slot of the skill's saved
// index) and one item slot per chosen active item. Each half runs even when the other fails; a
// failure is logged as an error.

#include <string>
#include <vector>

#include "battle/hero/CharacterComponents.h"
#include "battle/hud/ButtonUseItem.h"
#include "battle/hud/ButtonUseSkill.h"
#include "platform/core/Component.h"

class CharacterInputUIManager : public platform::Component {
public:
    std::vector<platform::Ref<ButtonUseSkill>> m_listButtonUseSkill;  // in slot order
    std::vector<platform::Ref<ButtonUseItem>> m_listButtonUseItem;    // in slot order
    platform::Ref<CharacterComponents> m_cComp;

    void ApplyInputUIForCharacter(CharacterComponents& hero);
    // Hides every skill slot, then shows the slot of each skill node of the hero with a slot index,
    // in component order.
    void InitButtonUseSkill(CharacterComponents& hero);
    // Hides every item slot, then binds the level's chosen active items.
    void InitButtonUseItem(CharacterComponents& hero);
    // Item slot i gets the hero and the i-th id.
    void InitButtonUseItem(CharacterComponents& hero, const std::vector<std::string>& itemIDs);
};
