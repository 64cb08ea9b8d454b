/*
 * Stores only a character's experience and derives the level from the level table each time it is
 * needed. A gain loads the experience, compares the level before and after, saves the new value,
 * and then hands out the grants for each level crossed. The level bar's figures are computed
 * separately with two queries around the given experience. Overloads without an id pass on the
 * selected character's.
 */
#include "progress/character/CharacterLevelDI.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/Log.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "progress/character/CharacterDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/StaticGameData.h"
#include "progress/energy/EnergyDI.h"
#include "progress/skill/CharacterSkillPointDI.h"
#include "storage/datasystem/GameData.h"
#include "storage/db/SqliteError.h"

namespace {

std::string PathOf(const std::string& characterID) {
    return ProgressStore::FormatPath(CharacterLevelDI::kPath, characterID);
}

// Narrows by clamping instead of wrapping: 3000000000 becomes 2147483647.
int ToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The experience kept once level 100 is reached: one below the requirement of the row after it, or
// the requirement of level 100 itself when the game data has no such row.
int ExpCapAtMaxLevel() {
    Kovalt::CellValue next = DataSystem::GameData().GetObject(
        "SELECT exp_required FROM character_level WHERE level = ?", {CharacterLevelDI::m_maxLevel + 1});
    if (next.IsNull()) return CharacterLevelDI::GetExpOfLevel(CharacterLevelDI::m_maxLevel);
    // If row 101 requires 5000, the cap is 4999, the highest experience that still falls short of
    // that row.
    return ToInt(next.AsInt64() - 1);
}

}  // namespace

CharacterLevelDM CharacterLevelDI::Load(const std::string& characterID) {
    return ProgressStore::Load<CharacterLevelDM>(PathOf(characterID));
}

int CharacterLevelDI::GetLevel(const std::string& characterID) {
    return GetLevelOfExp(Load(characterID).exp);
}

int CharacterLevelDI::GetLevel() {
    return GetLevel(CharacterDI::GetCharacterIDSelectedOrEmpty());
}

int CharacterLevelDI::GetLevelOfExp(int exp) {
    // The level table is static: it is read once per run and searched for every gain of experience.
    int64_t level = 0;
    // Tells "no row matched yet" apart from a matched level, so the starting value 0 is never
    // returned as a real result.
    bool found = false;
    for (const auto& row : ProgressGameData::Table("SELECT level, exp_required FROM character_level")) {
        // Keeps the highest level whose requirement is met, whatever order the rows come in. With
        // levels 1, 2 and 3 at 0, 100 and 300, an experience of 250 skips level 3 and yields 2.
        if (row[1].AsInt64() > exp || (found && row[0].AsInt64() <= level)) continue;
        level = row[0].AsInt64();
        found = true;
    }
    if (!found)
        throw Kovalt::AbsentValueError("character_level has no level at or below the experience " +
                                       std::to_string(exp));
    return ToInt(level);
}

int CharacterLevelDI::GetExpOfLevel(int level) {
    return ToInt(DataSystem::GameData().GetObject<int64_t>(
        "SELECT exp_required FROM character_level WHERE level = ?", {level}));
}

void CharacterLevelDI::PlusExp(const std::string& characterID, int exp) {
    // Zero is let through: it saves the same value below the maximum level and still posts the
    // experience event, but grants nothing.
    if (exp < 0) {
        platform::Log::Info("<color=red>Không thể cộng exp âm: " + std::to_string(exp) + "</color>");
        return;
    }
    CharacterLevelDM data = Load(characterID);
    int oldLevel = GetLevelOfExp(data.exp);
    if (oldLevel >= m_maxLevel) return;

    // The sum is made in 64 bits and then clamped, so a huge gain cannot overflow into a negative
    // experience.
    int newExp = ToInt(static_cast<int64_t>(data.exp) + exp);
    int newLevel = GetLevelOfExp(newExp);
    if (newLevel >= m_maxLevel) {
        newExp = ExpCapAtMaxLevel();
        // The table may hold rows above the maximum; pinning the level here stops the grant loop
        // at 100.
        newLevel = m_maxLevel;
    }
    data.exp = newExp;
    // Saved before the event and the grants, so code that loads the experience from here on finds
    // the new level.
    ProgressStore::Save(PathOf(characterID), data);
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnExpChanged);

    // Starts one above the old level, which had its grants already. Going from 3 to 5 grants for 4
    // and then 5; without a level change the loop does not run.
    for (int level = oldLevel + 1; level <= newLevel; ++level) {
        DiemThuocTinhDI::PlusDiemTuDo(characterID, DiemThuocTinhDI::GetDiemThuocTinhOfLevel(level));
        CharacterSkillPointDI::PlusSkillPointChuaCong(characterID,
                                                      CharacterSkillPointDI::GetDiemKyNangCuaLevel(level));
        // Only the rise is added, not the full maximum. From level 3 to 5 the steps sum to the
        // maximum of 5 minus the maximum of 3.
        EnergyDI::PlusEnergy(EnergyDI::CalculateEnergyMax(level) - EnergyDI::CalculateEnergyMax(level - 1));
        EventDispatcher::Instance().PostEvent(EventID::UserData::OnCharacterLevelUp, characterID, level);
    }
}

void CharacterLevelDI::PlusExp(int exp) {
    PlusExp(CharacterDI::GetCharacterIDSelectedOrEmpty(), exp);
}

CharacterLevelInfo CharacterLevelDI::GetCharacterLevelInfo(const std::string& characterID) {
    return GetCharacterLevelInfoWithExp(Load(characterID).exp);
}

CharacterLevelInfo CharacterLevelDI::GetCharacterLevelInfo() {
    return GetCharacterLevelInfo(CharacterDI::GetCharacterIDSelectedOrEmpty());
}

CharacterLevelInfo CharacterLevelDI::GetCharacterLevelInfoWithExp(int exp) {
    auto& db = DataSystem::GameData();
    auto current = db.GetFirstRow(
        "SELECT level, exp_required FROM character_level WHERE exp_required <= ? ORDER BY level DESC LIMIT 1",
        {exp});
    if (!current)
        throw std::runtime_error("character_level has no level at or below the experience " +
                                 std::to_string(exp));
    CharacterLevelInfo info;
    info.exp = exp;
    info.characterLevel = ToInt((*current)[0].AsInt64());
    info.expMin = ToInt((*current)[1].AsInt64());
    Kovalt::CellValue next = db.GetObject(
        "SELECT exp_required FROM character_level WHERE exp_required > ? ORDER BY level LIMIT 1", {exp});
    // Without a higher requirement both bounds are equal, which GetProgressLevel takes as a full
    // bar.
    info.expMax = next.IsNull() ? info.expMin : ToInt(next.AsInt64());
    return info;
}

float CharacterLevelDI::GetProgressLevel(const CharacterLevelInfo& levelInfo) {
    // No higher row: the bar is full rather than a division by zero.
    if (levelInfo.expMax <= levelInfo.expMin) return 1;
    // With a level starting at 100 and the next at 300, an experience of 250 gives 150 / 200 =
    // 0.75.
    return static_cast<float>(levelInfo.exp - levelInfo.expMin) /
           static_cast<float>(levelInfo.expMax - levelInfo.expMin);
}

void CharacterLevelDI::GetRangeLevel(int currentLevel, int& min, int& max) {
    // The upper bound belongs to the next band: 49 gives 1 to 50, while 50 gives 50 to 100. Levels
    // below 1 also land in the first band.
    if (currentLevel < 50) {
        min = 1;
        max = 50;
    } else if (currentLevel < 100) {
        min = 50;
        max = 100;
    } else {
        min = 100;
        max = std::numeric_limits<int>::max();
    }
}
