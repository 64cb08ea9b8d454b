/*
 * Keeps the skill slots of each character in one document, which every change loads, edits as a
 * copy and saves whole. In a slot pair the key is the skill id and the value is the slot index;
 * the order of the list is not the order of the slots. Overloads without a character id pass the
 * selected character on to the full versions. Whether a skill is unlocked or belongs to the
 * character is not checked here, so callers must settle that first.
 */
#include "progress/skill/CharacterSkillEquipDI.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "progress/character/CharacterDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/skill/CharacterSkillRow.h"

namespace {

std::string PathOf(const std::string& characterID) {
    return ProgressStore::FormatPath(CharacterSkillEquipDI::kPath, characterID);
}

std::string Selected() {
    return CharacterDI::GetCharacterIDSelectedOrEmpty();
}

}  // namespace

CharacterSkillEquipDM CharacterSkillEquipDI::Load(const std::string& characterID) {
    return ProgressStore::Load<CharacterSkillEquipDM>(PathOf(characterID));
}

void CharacterSkillEquipDI::Save(const std::string& characterID, const CharacterSkillEquipDM& dataModel) {
    ProgressStore::Save(PathOf(characterID), dataModel);
}

std::vector<StringIntPair> CharacterSkillEquipDI::GetListSkillEquipped(const std::string& characterID) {
    return Load(characterID).listEquipped;
}

bool CharacterSkillEquipDI::IsLimited(const std::string& characterID) {
    return static_cast<int>(Load(characterID).listEquipped.size()) >= m_maxSkillCanEquipped;
}

bool CharacterSkillEquipDI::IsLimited() {
    return IsLimited(Selected());
}

bool CharacterSkillEquipDI::EquipSkill(const std::string& characterID, const std::string& skillID,
                                       int index) {
    CharacterSkillEquipDM data = Load(characterID);
    if (static_cast<int>(data.listEquipped.size()) >= m_maxSkillCanEquipped) {
        platform::Log::Info("<color=red>Đã đạt giới hạn trang bị</color>");
        return false;
    }
    // A basic attack ignores the slot index, so the range check applies only to the other skills.
    if (CharacterSkillRow::GetCharacterSkillRow(skillID).IsBasicAttack()) {
        data.basicAttack = skillID;
    } else {
        if (index < 0 || index >= m_maxSkillCanEquipped) {
            platform::Log::Info("<color=red>Không có ô skill " + std::to_string(index) + "</color>");
            return false;
        }
        // Looks for the slot, not the skill, and overwrites the key of a pair found. This keeps at
        // most one pair per slot, which FindIndexEmpty relies on.
        auto held = std::find_if(data.listEquipped.begin(), data.listEquipped.end(),
                                 [index](const StringIntPair& pair) { return pair.value == index; });
        if (held != data.listEquipped.end())
            held->key = skillID;
        else
            data.listEquipped.emplace_back(skillID, index);
    }
    Save(characterID, data);
    return true;
}

bool CharacterSkillEquipDI::EquipSkill(const std::string& skillID, int index) {
    return EquipSkill(Selected(), skillID, index);
}

// The document is read here to pick the slot and again in the overload that fills it. With slots 0
// to 3 held the index passed is 4, but the limit check there refuses before the index is looked
// at.
bool CharacterSkillEquipDI::EquipSkill(const std::string& characterID, const std::string& skillID) {
    return EquipSkill(characterID, skillID, FindIndexEmpty(Load(characterID).listEquipped));
}

bool CharacterSkillEquipDI::EquipSkill(const std::string& skillID) {
    return EquipSkill(Selected(), skillID);
}

// Walks the slots in rising order until one is skipped: slots 2 and 0 give 1, slots 1, 0 and 2
// give 3, and an empty list gives 0. Sorting a copy leaves the caller's order alone. Slot indexes
// must be unique, since a repeated one would end the walk early: 0, 0 and 1 would give 1, which is
// taken.
int CharacterSkillEquipDI::FindIndexEmpty(const std::vector<StringIntPair>& list) {
    std::vector<StringIntPair> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StringIntPair& a, const StringIntPair& b) { return a.value < b.value; });
    int index = 0;
    for (const StringIntPair& pair : sorted) {
        if (pair.value != index) break;
        ++index;
    }
    return index;
}

// Removal goes by skill id, so it also clears a skill that was put into several slots. The
// document is saved even when nothing matched.
void CharacterSkillEquipDI::UnEquipSkill(const std::string& characterID, const std::string& skillID) {
    CharacterSkillEquipDM data = Load(characterID);
    std::erase_if(data.listEquipped, [&](const StringIntPair& pair) { return pair.key == skillID; });
    Save(characterID, data);
}

void CharacterSkillEquipDI::UnEquipSkill(const std::string& skillID) {
    UnEquipSkill(Selected(), skillID);
}

void CharacterSkillEquipDI::UnEquipAllSkill(const std::string& characterID) {
    CharacterSkillEquipDM data = Load(characterID);
    data.listEquipped.clear();
    Save(characterID, data);
}

void CharacterSkillEquipDI::UnEquipAllSkill() {
    UnEquipAllSkill(Selected());
}
