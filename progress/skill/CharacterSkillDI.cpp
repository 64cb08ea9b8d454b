/*
 * Joins the fixed skill tables of the game data with the skills a character has unlocked. Each
 * character has its own package of saved rows, where the row id is the skill id and the presence
 * of a row is what makes a skill unlocked. Unlocking inserts a row and a reset either rewrites or
 * deletes it. No method here takes or returns points in the character's balance, so a caller has
 * to pair these calls with the payment or refund. Methods without a character id work on the
 * selected character.
 */
#include "progress/skill/CharacterSkillDI.h"

#include "platform/core/Log.h"
#include "progress/character/CharacterDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/skill/CharacterSkillEquipDI.h"
#include "storage/datasystem/GameData.h"
#include "storage/language/LanguageManager.h"

using Kovalt::Language::LanguageGroup;
using Kovalt::Language::LanguageManager;
using Kovalt::SaveGame::RowUR;

namespace {

// Reads the saved skill out of its row, falling back to an empty id and level 0 when the row
// yields no data. The row is moved in last, after it has been read, and travels with the data so
// that TayDiemKyNang can write the change back to the same row.
CharacterSkillData DataOf(RowUR row) {
    row.LockDataType<CharacterSkillData>();
    CharacterSkillData data = row.GetData<CharacterSkillData>().value_or(CharacterSkillData{});
    data.rowUR = std::move(row);
    return data;
}

std::optional<CharacterSkillData> UnlockedOf(const std::string& characterID, const std::string& skillID) {
    auto row = ProgressStore::GetRow(CharacterSkillDI::GetPackage(characterID), skillID);
    if (!row) return std::nullopt;
    return DataOf(std::move(*row));
}

// A placeholder can bind a value but not a column name, so the column is joined into the SQL text.
// Pass only fixed column names here; the skill id is bound.
std::optional<std::string> CatalogueText(const char* column, const std::string& skillID) {
    return DataSystem::GameData().GetObject<std::string>(
        std::string("SELECT ") + column + " FROM character_skill WHERE id = ?", {skillID});
}

}  // namespace

std::string CharacterSkillDI::GetPackage(const std::string& characterID) {
    return ProgressStore::FormatPath(kPackage, characterID);
}

// Counts different ranks, not the highest one: skills of ranks 1, 1 and 3 give 2.
int CharacterSkillDI::GetNumberRank(const std::string& characterID) {
    return static_cast<int>(DataSystem::GameData().GetObject<int64_t>(
        "SELECT COUNT (DISTINCT rank) FROM character_skill WHERE character_id = ?", {characterID}));
}

LazySequence<CharacterSkillRow> CharacterSkillDI::GetListSkill(const std::string& characterID, int rank) {
    // The lambda owns copies of both arguments, so it does not depend on the caller's strings when
    // it runs.
    return LazySequence<CharacterSkillRow>([characterID, rank] {
        std::vector<CharacterSkillRow> rows;
        for (const auto& row : DataSystem::GameData().GetData(
                 "SELECT * FROM character_skill WHERE character_id = ? AND rank = ? ORDER by order_index",
                 {characterID, rank}))
            rows.push_back(CharacterSkillRow::FromRow(row));
        return rows;
    });
}

bool CharacterSkillDI::IsSkillUnlocked(const std::string& skillID) {
    return GetCharacterSkillDataUnlocked(skillID).has_value();
}

std::optional<CharacterSkillData> CharacterSkillDI::GetCharacterSkillDataUnlocked(
    const std::string& skillID) {
    return UnlockedOf(CharacterDI::GetCharacterIDSelectedOrEmpty(), skillID);
}

// Level 1 is part of the sum: with level costs 1, 2 and 3, a skill saved at level 2 has used 3
// points. A locked skill has used 0.
int CharacterSkillDI::GetTongDiemKyNangDaDungDeNangCap(const std::string& skillID) {
    auto data = GetCharacterSkillDataUnlocked(skillID);
    return data ? GetTongDiemKyNangCan(skillID, data->level) : 0;
}

bool CharacterSkillDI::IsKeptByReset(const std::string& skillID) {
    // The basic attack is the hero's only way to hit: a reset never locks it, whatever its first level costs.
    return CharacterSkillLevelRow::GetSkillLevelRow(skillID, 1).diemKyNangCanDeNangCap <= 0 ||
           CharacterSkillRow::GetCharacterSkillRow(skillID).IsBasicAttack();
}

int CharacterSkillDI::TayDiemKyNang(const std::string& skillID) {
    auto data = GetCharacterSkillDataUnlocked(skillID);
    if (!data) {
        platform::Log::Info("<color=red>Skill chưa unlock</color>");
        return 0;
    }
    // DataOf fills rowUR, so an unlocked skill has a row here. This is a reference into data, not
    // a copy.
    RowUR& row = *data->rowUR;
    if (IsKeptByReset(skillID)) {
        data->level = 1;
        // The JSON fields of the data are id and level only, so the row it carries is not saved
        // inside itself.
        row.SetData(*data);
        row.Commit();
    } else {
        Kovalt::SaveGame::SaveGame::UR::Delete(row.id);
    }
    // The level is now 1 for a kept skill but still the old one for a deleted skill. With level
    // costs 1, 2 and 3, a deleted level 3 skill gives 6, while a kept one gives 1. A caller that
    // needs the points used before the reset must ask for them before calling.
    return GetTongDiemKyNangCan(skillID, data->level);
}

LazySequence<CharacterSkillData> CharacterSkillDI::GetListCharacterSkillDataUnlocked(
    const std::string& characterID) {
    // The package path is built at once, but the rows are read inside the lambda, so the list
    // shows the save as it is when the lambda runs.
    return LazySequence<CharacterSkillData>([package = GetPackage(characterID)] {
        std::vector<CharacterSkillData> list;
        for (RowUR& row : ProgressStore::GetRows(package)) list.push_back(DataOf(std::move(row)));
        return list;
    });
}

// Works in two steps: the catalogue gives the language key for the skill id, then the language
// gives the text for that key. The result is none if either step finds nothing.
std::optional<std::string> CharacterSkillDI::GetNameFromID(const std::string& skillID) {
    auto key = CatalogueText("key_name", skillID);
    return key ? LanguageManager::GetText(LanguageGroup::Name, *key) : std::nullopt;
}

std::optional<std::string> CharacterSkillDI::GetMoTaFromID(const std::string& skillID) {
    auto key = CatalogueText("key_mo_ta", skillID);
    return key ? LanguageManager::GetText(LanguageGroup::Description, *key) : std::nullopt;
}

std::optional<std::string> CharacterSkillDI::GetIconFromID(const std::string& skillID) {
    auto link = CatalogueText("link_icon", skillID);
    return link ? std::optional<std::string>(GetIconFromLink(*link)) : std::nullopt;
}

std::string CharacterSkillDI::GetIconFromLink(const std::string& linkIcon) {
    return linkIcon;
}

SkillUseWay CharacterSkillDI::GetUseWay(const std::string& skillID) {
    // An id without a catalogue row reaches FromString as an empty text.
    return SkillUseWayExtension::FromString(CatalogueText("use_way", skillID).value_or(""));
}

// A level is the highest when the table has no row above it: with rows for levels 1 to 5, level 5
// gives true and level 4 gives false. A skill without level rows therefore counts as being at its
// maximum.
bool CharacterSkillDI::IsMaxLevel(const std::string& skillID, int skillLevel) {
    return DataSystem::GameData()
        .GetObject("SELECT skill_id FROM character_skill_level WHERE skill_id = ? AND level > ?",
                   {skillID, skillLevel})
        .IsNull();
}

bool CharacterSkillDI::CharacterHasSkill(const std::string& characterID, const std::string& skillID) {
    return !DataSystem::GameData()
                .GetObject("SELECT id FROM character_skill WHERE id = ? AND character_id = ?",
                           {skillID, characterID})
                .IsNull();
}

bool CharacterSkillDI::UnlockSkill(const std::string& skillID) {
    return UnlockSkill(CharacterDI::GetCharacterIDSelectedOrEmpty(), skillID);
}

bool CharacterSkillDI::UnlockSkill(const std::string& characterID, const std::string& skillID) {
    if (!CharacterHasSkill(characterID, skillID)) {
        platform::Log::Info("<color=red>Nhân vật " + characterID + " không có skill " + skillID + "</color>");
        return false;
    }
    if (UnlockedOf(characterID, skillID)) {
        platform::Log::Info("<color=red>Skill " + skillID + " đã unlock rồi</color>");
        return false;
    }
    CharacterSkillData data;
    data.id = skillID;
    data.level = 1;
    // The skill id is also the row id, which is how UnlockedOf finds the skill again and how a
    // second unlock is noticed.
    return ProgressStore::InsertRow(RowUR(GetPackage(characterID), skillID, 1, data));
}

bool CharacterSkillDI::UnlockSkillBasicAttack(const std::string& characterID) {
    auto skillID = DataSystem::GameData().GetObject<std::string>(
        "SELECT id FROM character_skill WHERE character_id = ? AND use_way = 'basic attack'", {characterID});
    if (!skillID) {
        platform::Log::Info("<color=red>Nhân vật " + characterID + " không có skill basic attack</color>");
        return false;
    }
    // Stops before equipping when the unlock is refused, so a repeated call leaves the saved slots
    // as they are.
    if (!UnlockSkill(characterID, *skillID)) return false;
    CharacterSkillEquipDI::EquipSkill(characterID, *skillID);
    return true;
}

// The given level is included: costs 0, 1 and 2 give 3 for level 3. SQL's sum over no rows is
// NULL, not 0, which is why a skill without matching levels fails here, whereas the COUNT in
// GetNumberRank gives 0.
int CharacterSkillDI::GetTongDiemKyNangCan(const std::string& skillID, int skillLevel) {
    return static_cast<int>(DataSystem::GameData().GetObject<int64_t>(
        "SELECT sum(diem_ky_nang_can) FROM character_skill_level WHERE skill_id = ? AND level <= ?",
        {skillID, skillLevel}));
}

// Both ends count: 5 and 8 match skills that require level 5, 6, 7 or 8, and a range with its ends
// swapped matches nothing. The query sets no order, so callers should not rely on one.
std::vector<std::string> CharacterSkillDI::GetListSkillInRange(int fromLevel, int toLevel) {
    std::vector<std::string> ids;
    for (const auto& row : DataSystem::GameData().GetData(
             "SELECT id FROM character_skill WHERE level_yeu_cau >= ? AND level_yeu_cau <= ?",
             {fromLevel, toLevel}))
        ids.push_back(row[0].AsText());
    return ids;
}
