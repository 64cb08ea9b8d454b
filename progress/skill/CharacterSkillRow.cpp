/*
 * Turns rows of the two skill tables into plain structs, column by column. A skill is found by its
 * id, a level by skill id and level number together, and both lookups throw instead of returning a
 * half-filled struct. A level's parameters stay JSON text until GetParameters parses them.
 */
#include "progress/skill/CharacterSkillRow.h"

#include <stdexcept>

#include "progress/common/StaticGameData.h"
#include "storage/datasystem/GameData.h"

namespace {

// Database integers arrive as 64 bits and the cast checks no range, so the column must hold values
// that fit an int.
int IntOf(const Kovalt::QueryRow& row, const char* column) {
    return static_cast<int>(row[column].AsInt64());
}

}  // namespace

CharacterSkillRow CharacterSkillRow::GetCharacterSkillRow(const std::string& skillID) {
    auto row = DataSystem::GameData().GetFirstRow("SELECT * FROM character_skill WHERE id = ?", {skillID});
    if (!row) throw std::runtime_error("character_skill has no skill '" + skillID + "'");
    return FromRow(*row);
}

CharacterSkillRow CharacterSkillRow::FromRow(const Kovalt::QueryRow& row) {
    CharacterSkillRow out;
    out.id = row["id"].AsText();
    out.characterID = row["character_id"].AsText();
    out.keyName = row["key_name"].AsText();
    out.levelNhanVatYeuCau = IntOf(row, "level_yeu_cau");
    out.rank = IntOf(row, "rank");
    out.useWay = row["use_way"].AsText();
    out.keyMoTa = row["key_mo_ta"].AsText();
    out.linkIcon = row["link_icon"].AsText();
    return out;
}

AttributeDict CharacterSkillLevelRow::GetParameters() const {
    return ProgressJson::ParseNumberObject(parametersJson,
                                           "character_skill_level " + id + " " + std::to_string(level));
}

CharacterSkillLevelRow CharacterSkillLevelRow::GetSkillLevelRow(const std::string& skillID, int level) {
    const auto& row = ProgressGameData::FirstRow(
        "SELECT * FROM character_skill_level WHERE skill_id = ? AND level = ?", {skillID, level});
    if (!row)
        throw std::runtime_error("character_skill_level has no row of '" + skillID + "' at level " +
                                 std::to_string(level));
    CharacterSkillLevelRow out;
    // This is the skill's id, not a key of the level row, so the rows of one skill share it and
    // only id and level together tell them apart.
    out.id = (*row)["skill_id"].AsText();
    out.level = IntOf(*row, "level");
    out.levelNhanVatYeuCau = IntOf(*row, "level_nhan_vat_yeu_cau");
    out.diemKyNangCanDeNangCap = IntOf(*row, "diem_ky_nang_can");
    out.parametersJson = (*row)["data_json"].AsText();
    return out;
}
