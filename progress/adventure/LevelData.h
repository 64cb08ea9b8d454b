#pragma once
// The result record of one adventure level that was started, kept in its row of the package
// "Level Adventure/Chapter <chapter>" under the level number: the best stars reached (the stars of a
// won battle plus three times its difficulty; 0 before any win) and the difficulty chosen last.

#include <optional>

#include "progress/common/ProgressJson.h"
#include "storage/savegame/RowUR.h"

struct LevelData {
    int chapter = 0;
    int level = 0;
    int starReached = 0;
    int doKhoDaChon = 0;
    // The record's row; never saved.
    std::optional<Kovalt::SaveGame::RowUR> rowUR;

    PROGRESS_JSON_FIELDS(LevelData, chapter, level, starReached, doKhoDaChon)
};
