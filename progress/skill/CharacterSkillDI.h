#pragma once
// A character's skills: the fixed catalogue of the game data in ranks, the unlocked skills with their
// levels (one row each), unlocking, the points levels cost, and the reset.

#include <optional>
#include <string>
#include <vector>

#include "progress/common/LazySequence.h"
#include "progress/skill/CharacterSkillData.h"
#include "progress/skill/CharacterSkillRow.h"
#include "progress/skill/SkillUseWay.h"

class CharacterSkillDI {
public:
    CharacterSkillDI() = delete;

    static constexpr const char* kPackage = "{0}/Character Skill";

    static std::string GetPackage(const std::string& characterID);
    static int GetNumberRank(const std::string& characterID);
    // The character's catalogue rows of a rank in their order.
    static LazySequence<CharacterSkillRow> GetListSkill(const std::string& characterID, int rank);

    // ---- the selected character's skills ----
    static bool IsSkillUnlocked(const std::string& skillID);
    // The unlocked skill with its row; none while locked.
    static std::optional<CharacterSkillData> GetCharacterSkillDataUnlocked(const std::string& skillID);
    static int GetTongDiemKyNangDaDungDeNangCap(const std::string& skillID);
    // Resets a skill: back to level 1 when level 1 costs no points, and always for the basic attack;
    // otherwise the skill is locked again. Gives the points of the levels it now keeps paid (the old level's
    // total once locked again); 0, logged, for a locked skill. The caller refunds (see SkillTraining).
    static int TayDiemKyNang(const std::string& skillID);
    // Whether a reset keeps the skill unlocked at level 1.
    static bool IsKeptByReset(const std::string& skillID);

    // Every unlocked skill of the character, in the store's order.
    static LazySequence<CharacterSkillData> GetListCharacterSkillDataUnlocked(const std::string& characterID);

    static std::optional<std::string> GetNameFromID(const std::string& skillID);
    static std::optional<std::string> GetMoTaFromID(const std::string& skillID);
    // Icon sprites by skill id (none without a catalogue row) or by path.
    static std::optional<std::string> GetIconFromID(const std::string& skillID);
    static std::string GetIconFromLink(const std::string& linkIcon);
    static SkillUseWay GetUseWay(const std::string& skillID);
    static bool IsMaxLevel(const std::string& skillID, int skillLevel);
    static bool CharacterHasSkill(const std::string& characterID, const std::string& skillID);

    // Unlocks at level 1 (without paying); false, logged, for a skill of another character or one
    // already unlocked.
    static bool UnlockSkill(const std::string& skillID);
    static bool UnlockSkill(const std::string& characterID, const std::string& skillID);
    // Unlocks the character's basic attack and puts it into the basic-attack place of the slots.
    static bool UnlockSkillBasicAttack(const std::string& characterID);

    // The points that levels 1 to skillLevel cost together; a skill without such levels fails.
    static int GetTongDiemKyNangCan(const std::string& skillID, int skillLevel);
    // Skill ids of every character whose required character level lies in [fromLevel, toLevel].
    static std::vector<std::string> GetListSkillInRange(int fromLevel, int toLevel);
};
