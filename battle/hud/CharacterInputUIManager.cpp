/*
 * Hands a hero's skills and chosen items to the HUD slots. Both halves first lock every slot they
 * hold, then open the ones that have something to show, so a rebind leaves nothing from the
 * previous hero visible. A skill picks its slot by its own index, an item by its place in the
 * list.
 */
#include "battle/hud/CharacterInputUIManager.h"

#include "battle/skills/SkillStateNodeBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "progress/adventure/AdventureLevelDI.h"

void CharacterInputUIManager::ApplyInputUIForCharacter(CharacterComponents& hero) {
    platform::RunGuarded("InitButtonUseSkill", GetGameObject().Name(), [&] { InitButtonUseSkill(hero); });
    platform::RunGuarded("InitButtonUseItem", GetGameObject().Name(), [&] { InitButtonUseItem(hero); });
}

void CharacterInputUIManager::InitButtonUseSkill(CharacterComponents& hero) {
    for (auto& button : m_listButtonUseSkill)
        if (button) button->SetActive(false);
    for (SkillStateNodeBase* node : hero.GetGameObject().GetComponents<SkillStateNodeBase>()) {
        const int index = node->m_equipIndex;
        // A negative index marks a skill that is in no slot. Indexes count from 0: with three
        // buttons, index 3 gets the warning. When two skills share an index, the later component
        // wins.
        if (index < 0) continue;
        ButtonUseSkill* button = index < static_cast<int>(m_listButtonUseSkill.size())
                                     ? m_listButtonUseSkill[index].Get()
                                     : nullptr;
        if (!button) {
            platform::Log::Warning(
                "No skill button for slot " + std::to_string(index) + " of " + node->m_skillID,
                GetGameObject().Name());
            continue;
        }
        // Order matters: SetActive shows the cooldown label and SetSkillID hides it again.
        button->SetActive(true);
        button->SetSkillID(node->m_skillID);
    }
}

void CharacterInputUIManager::InitButtonUseItem(CharacterComponents& hero) {
    for (auto& button : m_listButtonUseItem)
        if (button) button->SetActive(false);
    InitButtonUseItem(hero, AdventureLevelDI::GetListVatPhamChuDongDaChon());
}

void CharacterInputUIManager::InitButtonUseItem(CharacterComponents& hero,
                                                const std::vector<std::string>& itemIDs) {
    // An empty list leaves each slot locked; ids beyond the last slot are logged one by one.
    for (size_t i = 0; i < itemIDs.size(); ++i) {
        ButtonUseItem* button = i < m_listButtonUseItem.size() ? m_listButtonUseItem[i].Get() : nullptr;
        if (!button) {
            platform::Log::Warning("No item button for the chosen item " + itemIDs[i],
                                   GetGameObject().Name());
            continue;
        }
        button->SetActive(true);
        button->SetUser(&hero);
        button->SetItemID(itemIDs[i]);
    }
}
