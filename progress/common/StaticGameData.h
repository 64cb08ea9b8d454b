#pragma once
// Lookups of the static game data as the progress features make them. The game data never changes
// while the game runs, so each distinct lookup (query and arguments) reads the database once per run
// (per world) and is answered from memory afterwards: equipment values, costs and the effective
// attributes are computed on every request, so their many small lookups would otherwise each cost a
// database statement.

#include <optional>
#include <string>

#include "storage/db/CellValue.h"
#include "storage/db/DBArgument.h"
#include "storage/db/QueryTable.h"

namespace ProgressGameData {

// The first cell of the first row; NULL when there is no row.
const Kovalt::CellValue& Cell(const std::string& query, const Kovalt::DBArgs& args = {});
// The first row; none when there is no row.
const std::optional<Kovalt::QueryRow>& FirstRow(const std::string& query, const Kovalt::DBArgs& args = {});
const Kovalt::QueryTable& Table(const std::string& query, const Kovalt::DBArgs& args = {});
// A cell the game data must hold: no row, or NULL, fails with an error that names what was looked for.
const Kovalt::CellValue& Required(const std::string& query, const Kovalt::DBArgs& args,
                                  const std::string& what);

}  // namespace ProgressGameData
