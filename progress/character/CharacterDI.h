#pragma once
// The owned characters and the selected one on whom every menu and battle works, and what the game
// data says about a character (name, class code, damage kind, battle template). Every operation of the
// player's progress without a character id works on the selected character.

#include <map>
#include <optional>
#include <string>

#include "progress/character/CharacterData.h"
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
};
