/*
 * Looks up one text in key_value, with the id bound as a statement argument.
 */
#include "storage/datasystem/TableKeyValue.h"

#include "storage/datasystem/GameData.h"

namespace DataSystem {

std::optional<std::string> TableKeyValue::GetData(const std::string& id) {
    return GameData().GetObject<std::string>("SELECT data FROM key_value WHERE id = ?", {id});
}

}  // namespace DataSystem
