#pragma once
// A single cell that the game data must hold (a catalogue row, a cost, a weight): a query that finds
// no row, or only NULL, fails with an error that names what was looked for.

#include <string>

#include "storage/db/CellValue.h"
#include "storage/db/DBArgument.h"

namespace ProgressGameData {

Kovalt::CellValue Required(const std::string& query, const Kovalt::DBArgs& args, const std::string& what);

}  // namespace ProgressGameData
