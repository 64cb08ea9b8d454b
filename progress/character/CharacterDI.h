#pragma once
// The owned characters and the selected one on whom every menu and battle works, what the game data
// says about a character (name, class code, damage kind, battle template), and its effective
// attributes, the single source of the hero's battle stats. Every operation of the player's progress
// without a character id works on the selected character.

#include <map>
#include <optional>
#include <string>

#include "progress/character/CharacterData.h"
#include "progress/common/ProgressJson.h"
#include "storage/datasystem/LoaiSucManh.h"

namespace platform {
class Template;
}

class CharacterDI {
public:
    CharacterDI() = delete;

    static constexpr const char* kPackage = "Characters";
    static constexpr const char* m_selectedFlag = "selected";
    static constexpr const char* kTemplatePath = "Character/{0}";

    // The id of the character flagged "selected"; none when no character is selected.
    static std::optional<std::string> GetCharacterIDSelected();
    // The selected id, or "" with no selection (per-character paths then begin with "/").
    static std::string GetCharacterIDSelectedOrEmpty();
    static bool IsCharacterUnlocked(const std::string& characterID);
    // Inserts the character's row and unlocks and slots its basic attack; false (logged) when the
    // character is unlocked already.
    static bool UnlockCharacter(const std::string& characterID);
    // Moves the selection to an unlocked character; a locked one is refused (logged, false) and the
    // current selection stays.
    static bool SelectedCharacter(const std::string& characterID);
    static void UnSelectedCharacterSelected();
    // The selected character's data with its row; none without a selection.
    static std::optional<CharacterData> GetCharacterDataSelected();

    // The character's name in the game data; none when the table has no such character.
    static std::optional<std::string> GetCharacterName(const std::string& characterID);
    static std::optional<std::string> GetCharacterSelectedName();
    // Class code and damage kind, from tables read once per run; an id the game data does not have
    // fails with std::out_of_range.
    static std::string GetHeNhanVat(const std::string& characterID);
    static DataSystem::LoaiSucManh GetLoaiSucManh(const std::string& characterID);
    // The selected character's battle template "Character/<id>"; none when it is not registered.
    static platform::Template* GetTemplateCharacterSelected();

    // ---- effective attributes, computed afresh on every request ----
    // A = defaults + attribute points, with the VIP percentages applied; then A + equipment + skills, the
    // two contributions each computed on A alone. Every id of A keeps its place; ids that only a
    // contribution names follow. A stat the pipeline needs that A lacks fails with std::out_of_range.
    static AttributeDict GetCharacterAttribute(const std::string& characterID);
    // The selected character's combat power: every effective stat taken as a number.
    static float GetLucChien();
    // `character.default_attribute`; a character without a row, or text that is not a JSON object of
    // numbers, fails.
    static AttributeDict GetDefaultAttribute(const std::string& characterID);
    // A new map: dictA's entries in order, each of dictB's added to its id or appended.
    static AttributeDict SumDictionaryAttribute(const AttributeDict& dictA, const AttributeDict& dictB);
    // In place: damage, hit points and defences raised by their VIP percentages.
    static void HandleBonusAttributeByVip(AttributeDict& dictBase);
    // The equipped items' contribution (every id of the base, 0 when nothing adds to it). A number line is
    // added; a multiplier on attack or movement speed, or on a stat that can also come as a number, is a
    // share of the base value; a multiplier on a fraction-only stat is added as it is.
    static AttributeDict CalculateFromTrangBi(const std::string& characterID,
                                              const AttributeDict& dictAttrBase);
    // The unlocked skills' contribution: each skill offered to the battle's passive-skill routine, the
    // answers added up.
    static AttributeDict CalculateFromSkill(const std::string& characterID,
                                            const AttributeDict& dictAttrBase);
};
