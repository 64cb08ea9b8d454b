/*
 * Builds the in-memory rows and sends them back through DatabaseAPI by id, the one step here that
 * touches the store.
 */
#include "storage/savegame/RowUR.h"

#include "platform/core/Log.h"
#include "storage/savegame/DatabaseAPI.h"

namespace Kovalt::SaveGame {

RowUR::RowUR(std::string package, std::string resourceID, float amount, std::string dataJson,
             SyncStatus syncStatus)
    : package(std::move(package)),
      resourceID(std::move(resourceID)),
      amount(amount),
      dataJson(std::move(dataJson)),
      syncStatus(syncStatus) {}

// Only id and data are set here; the remaining fields keep their defaults until the reader fills
// them.
RowUR::RowUR(int64_t id, std::optional<std::string> dataJson) : id(id), dataJson(dataJson.value_or("")) {}

bool RowUR::Commit() {
    if (id == -1) {
        platform::Log::Info("<color=red>ItemUR không có id để Commit</color>");
        return false;
    }
    return DatabaseAPI::UpdateItemUR(id, package, resourceID, amount, dataJson, flags, syncStatus) > 0;
}

std::string RowUR::ToString() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["package"] = package;
    j["resourceID"] = resourceID;
    j["amount"] = amount;
    j["dataJson"] = dataJson;
    j["flags"] = flags;
    j["syncStatus"] = static_cast<int>(syncStatus);
    // The replace handler swaps invalid UTF-8 for U+FFFD, where the default one would throw in the
    // middle of logging.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Kovalt::SaveGame
