/*
 * Keeps the player's characters as rows of one save package and the selection as a flag on one of
 * those rows. Unlocking inserts a row, selecting clears the flag everywhere and then sets it on
 * the target, and the selected id is found again by searching for the flag. Facts from the game
 * data come from a direct query for the name and from two cached tables for the class code and
 * damage kind. A character therefore has to be unlocked before it can be selected.
 */
#include "progress/character/CharacterDI.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "progress/skill/CharacterSkillDI.h"
#include "storage/datasystem/GameData.h"

using DataSystem::LoaiSucManh;
using Kovalt::SaveGame::RowUR;

namespace {

// The two lookup tables of the character table, filled at first use and kept for the rest of the run.
struct CharacterTables {
    // An empty optional means the table has not been read yet. A table that was read and turned
    // out empty still counts as loaded, so it is not queried again.
    std::optional<std::map<std::string, std::string>> m_bangHeNhanVat;
    std::optional<std::map<std::string, LoaiSucManh>> m_bangLoaiSucManh;
};

CharacterTables& Tables() {
    return platform::World::Current().Service<CharacterTables>();
}

// id -> converted second column; rows whose cells are not texts, and repeated ids, are skipped.
template <class V, class Convert>
std::map<std::string, V> ReadTable(const std::string& query, Convert convert) {
    std::map<std::string, V> table;
    for (const auto& row : DataSystem::GameData().GetData(query)) {
        if (!row[0].IsText() || !row[1].IsText()) continue;
        // emplace leaves an existing key alone, so the first row of a repeated id wins.
        table.emplace(row[0].AsText(), convert(row[1].AsText()));
    }
    return table;
}

template <class V>
const V& Find(const std::map<std::string, V>& table, const std::string& characterID, const char* what) {
    auto it = table.find(characterID);
    if (it == table.end())
        throw std::out_of_range(std::string("The character table has no ") + what + " for '" + characterID +
                                "'");
    return it->second;
}

}  // namespace

std::optional<std::string> CharacterDI::GetCharacterIDSelected() {
    auto row = ProgressStore::GetRowWithFlag(kPackage, m_selectedFlag);
    if (!row) return std::nullopt;
    return row->resourceID;
}

std::string CharacterDI::GetCharacterIDSelectedOrEmpty() {
    return GetCharacterIDSelected().value_or("");
}

bool CharacterDI::IsCharacterUnlocked(const std::string& characterID) {
    return ProgressStore::GetRow(kPackage, characterID).has_value();
}

bool CharacterDI::UnlockCharacter(const std::string& characterID) {
    if (IsCharacterUnlocked(characterID)) {
        platform::Log::Info("Nhân vật đã unlock rồi");
        return false;
    }
    CharacterData data;
    data.characterID = characterID;
    // The row comes first: when the insert fails, no basic attack is granted for a character that
    // is not owned.
    if (!ProgressStore::InsertRow(RowUR(kPackage, characterID, 1, data))) return false;
    CharacterSkillDI::UnlockSkillBasicAttack(characterID);
    return true;
}

bool CharacterDI::SelectedCharacter(const std::string& characterID) {
    // The target is checked first, so a refused selection leaves the current one in place.
    if (!IsCharacterUnlocked(characterID)) {
        platform::Log::Info("<color=red>Character này chưa được mở khóa: " + characterID + "</color>");
        return false;
    }
    // The old flag goes before the new one is set, so two rows never hold it together;
    // GetRowWithFlag returns a single row and could not tell them apart.
    UnSelectedCharacterSelected();
    auto row = ProgressStore::GetRow(kPackage, characterID);
    if (!row) return false;
    row->flags = m_selectedFlag;
    return row->Commit();
}

void CharacterDI::UnSelectedCharacterSelected() {
    // Walks all rows of the package instead of stopping at the first match, so a flag left on
    // several rows is cleared from each.
    for (RowUR& row : ProgressStore::GetRows(kPackage)) {
        if (row.flags != m_selectedFlag) continue;
        row.flags.clear();
        row.Commit();
    }
}

std::optional<CharacterData> CharacterDI::GetCharacterDataSelected() {
    auto row = ProgressStore::GetRowWithFlag(kPackage, m_selectedFlag);
    if (!row) return std::nullopt;
    row->LockDataType<CharacterData>();
    std::optional<CharacterData> data = row->GetData<CharacterData>();
    // The row is moved into the result only after its data has been read from it, since it must
    // not be used after the move.
    if (data) data->rowUR = std::move(*row);
    return data;
}

std::optional<std::string> CharacterDI::GetCharacterName(const std::string& characterID) {
    return DataSystem::GameData().GetObject<std::string>("SELECT name FROM character WHERE id = ?",
                                                         {characterID});
}

std::optional<std::string> CharacterDI::GetCharacterSelectedName() {
    auto id = GetCharacterIDSelected();
    return id ? GetCharacterName(*id) : std::nullopt;
}

std::string CharacterDI::GetHeNhanVat(const std::string& characterID) {
    auto& tables = Tables();
    if (!tables.m_bangHeNhanVat)
        tables.m_bangHeNhanVat = ReadTable<std::string>("SELECT id, ma_he FROM character",
                                                        [](const std::string& code) { return code; });
    return Find(*tables.m_bangHeNhanVat, characterID, "class code");
}

LoaiSucManh CharacterDI::GetLoaiSucManh(const std::string& characterID) {
    auto& tables = Tables();
    // Filled separately from the class codes, on the first request for a damage kind. If a
    // conversion throws, the optional stays empty and the next call reads the table again.
    if (!tables.m_bangLoaiSucManh)
        tables.m_bangLoaiSucManh = ReadTable<LoaiSucManh>(
            "SELECT id, loai_suc_manh FROM character",
            [](const std::string& text) { return DataSystem::LoaiSucManhExtension::FromString(text); });
    return Find(*tables.m_bangLoaiSucManh, characterID, "damage kind");
}

platform::Template* CharacterDI::GetTemplateCharacterSelected() {
    // The selected id replaces {0}, so a selected id of "knight" loads "Character/knight".
    return platform::World::Current().GetResources().Load(
        ProgressStore::FormatPath(kTemplatePath, GetCharacterIDSelectedOrEmpty()));
}
