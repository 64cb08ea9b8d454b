/*
 * Sums two sources into one stat dictionary: the JSON object in the character's table row, then
 * the bonuses of its attribute points. A character without a row throws before anything is summed.
 */
#include "battle/spawner/CharacterProgress.h"

#include <stdexcept>

#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "progress/common/ProgressJson.h"
#include "storage/datasystem/GameData.h"

namespace CharacterProgress {

AttributeDictionary GetCharacterAttribute(const std::string& characterID) {
    auto stats = DataSystem::GameData().GetObject<std::string>(
        "SELECT default_attribute FROM character WHERE id = ?", {characterID});
    if (!stats) throw std::runtime_error("The character table has no stats for '" + characterID + "'");
    AttributeDictionary attributes;
    // Adding instead of assigning lets both sources name the same stat: 100 by default and 20 from
    // points give 120.
    for (const auto& [id, value] : ProgressJson::ParseNumberObject(*stats, "character.default_attribute"))
        attributes[id] += value;
    for (const auto& [id, value] : DiemThuocTinhDI::GetDictAttribute(characterID)) attributes[id] += value;
    return attributes;
}

}  // namespace CharacterProgress
