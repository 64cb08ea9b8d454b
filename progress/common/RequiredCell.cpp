/*
 * Runs the query afresh on each call, keeping no answer, and turns a NULL cell into a
 * std::runtime_error built from `what`.
 */
#include "progress/common/RequiredCell.h"

#include <stdexcept>

#include "storage/datasystem/GameData.h"

namespace ProgressGameData {

Kovalt::CellValue Required(const std::string& query, const Kovalt::DBArgs& args, const std::string& what) {
    Kovalt::CellValue value = DataSystem::GameData().GetObject(query, args);
    if (value.IsNull()) throw std::runtime_error("The game data has no " + what);
    return value;
}

}  // namespace ProgressGameData
