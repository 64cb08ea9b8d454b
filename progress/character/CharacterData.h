#pragma once
// An owned character as saved in its row of the package "Characters": the hero's own name (never set
// by the game, so the name of the game data shows) and the character id.

#include <optional>
#include <string>

#include "progress/common/ProgressJson.h"
#include "storage/savegame/RowUR.h"

struct CharacterData {
    std::string heroName;
    std::string characterID;
    // The row the data was read from; never saved.
    std::optional<Kovalt::SaveGame::RowUR> rowUR;

    PROGRESS_JSON_FIELDS(CharacterData, heroName, characterID)
};
