#pragma once
// Characters' experience and the level derived from it (the highest `character_level` row whose
// `exp_required` is at most the experience), and the experience gain with its level-up grants.

#include <string>

#include "progress/character/CharacterLevelDM.h"

class CharacterLevelDI {
public:
    CharacterLevelDI() = delete;

    static constexpr const char* kPath = "{0}/Character Level";
    static constexpr int m_maxLevel = 100;

    static CharacterLevelDM Load(const std::string& characterID);

    static int GetLevel(const std::string& characterID);
    static int GetLevel();
    // The level of an experience; an experience below every row fails.
    static int GetLevelOfExp(int exp);
    // The experience at which the level starts; a level without a row fails.
    static int GetExpOfLevel(int level);

    // Adds experience and hands out the grants of every level gained, in increasing order: attribute
    // points, skill points, the rise of the energy maximum, then the level-up event (character id,
    // level). Nothing happens at level 100; reaching it sets the experience to one below the next row's
    // requirement. A negative gain is refused (logged).
    static void PlusExp(const std::string& characterID, int exp);
    static void PlusExp(int exp);

    static CharacterLevelInfo GetCharacterLevelInfo(const std::string& characterID);
    static CharacterLevelInfo GetCharacterLevelInfo();
    // The same view for any experience, without the save game.
    static CharacterLevelInfo GetCharacterLevelInfoWithExp(int exp);
    // How far the experience is from the level's start to the next level's, 0 to 1; 1 at the top level.
    static float GetProgressLevel(const CharacterLevelInfo& levelInfo);
    // The level band: [1, 50), [50, 100) or [100, 2147483647).
    static void GetRangeLevel(int currentLevel, int& min, int& max);
};
