#pragma once
// Which unlocked skills the hero takes into battle: four numbered slots and the basic attack's place.
// The slot operations post no event.

#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/skill/CharacterSkillEquipDM.h"

class CharacterSkillEquipDI {
public:
    CharacterSkillEquipDI() = delete;

    static constexpr const char* kPath = "{0}/Character Skill Equip";
    static constexpr int m_maxSkillCanEquipped = 4;

    static CharacterSkillEquipDM Load(const std::string& characterID);
    static void Save(const std::string& characterID, const CharacterSkillEquipDM& dataModel);

    static std::vector<StringIntPair> GetListSkillEquipped(const std::string& characterID);
    // Four or more skills are slotted.
    static bool IsLimited(const std::string& characterID);
    static bool IsLimited();

    // Puts a skill into a slot (a basic attack into its own place); false, logged, with four skills
    // slotted (for every skill, as the save of the slot screen clears the slots first) or a slot index
    // outside 0-3. A slot already held gets the new skill in its pair's place.
    static bool EquipSkill(const std::string& characterID, const std::string& skillID, int index);
    static bool EquipSkill(const std::string& skillID, int index);
    // Into the lowest free slot.
    static bool EquipSkill(const std::string& characterID, const std::string& skillID);
    static bool EquipSkill(const std::string& skillID);
    // The lowest slot index from 0 up that no pair uses (4 when all four are used).
    static int FindIndexEmpty(const std::vector<StringIntPair>& list);
    // Removes every pair of the skill; the basic attack's place is not touched.
    static void UnEquipSkill(const std::string& characterID, const std::string& skillID);
    static void UnEquipSkill(const std::string& skillID);
    // Empties the slots; the basic attack stays.
    static void UnEquipAllSkill(const std::string& characterID);
    static void UnEquipAllSkill();
};
