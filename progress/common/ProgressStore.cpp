/*
 * Reads and inserts progress rows in the UserResource table. Each read first checks the login and
 * gives an empty result without one, then skips rows flagged as deleted. Queries that can match
 * several rows order them by id, so results come in a stable order.
 */
#include "progress/common/ProgressStore.h"

#include "storage/savegame/DatabaseAPI.h"

namespace ProgressStore {

using Kovalt::QueryTable;
using Kovalt::SaveGame::DatabaseAPI;
using Kovalt::SaveGame::SaveGame;

namespace {

std::vector<RowUR> ToRows(const QueryTable& table) {
    std::vector<RowUR> rows;
    rows.reserve(table.RowCount());
    for (const auto& row : table) rows.push_back(*SaveGame::UR::CreateItemUR(row));
    return rows;
}

}  // namespace

std::string FormatPath(std::string_view pattern, std::string_view id) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        // Replaces every {0} in the pattern. The inserted id is not scanned again, so an id that
        // itself contains {0} stays as it is. "{0}/Character Level" with "knight" gives
        // "knight/Character Level".
        if (pattern.compare(i, 3, "{0}") == 0) {
            out += id;
            i += 3;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::optional<RowUR> GetRow(int64_t id) {
    if (!SaveGame::CheckLogin()) return std::nullopt;
    return SaveGame::UR::CreateItemUR(
        DatabaseAPI::GetItemUR("SELECT * FROM UserResource WHERE id = ? AND flags != 'deleted'", {id}));
}

std::optional<RowUR> GetRow(const std::string& package, const std::string& resourceID) {
    if (!SaveGame::CheckLogin()) return std::nullopt;
    return SaveGame::UR::CreateItemUR(DatabaseAPI::GetItemUR(
        "SELECT * FROM UserResource WHERE package = ? AND resource_id = ? AND flags != 'deleted' ORDER BY id",
        {package, resourceID}));
}

// The flag is compared with the whole flags text, so a row whose flags hold anything besides it
// does not match.
std::optional<RowUR> GetRowWithFlag(const std::string& package, const std::string& flag) {
    if (!SaveGame::CheckLogin()) return std::nullopt;
    return SaveGame::UR::CreateItemUR(DatabaseAPI::GetItemUR(
        "SELECT * FROM UserResource WHERE package = ? AND flags = ? AND flags != 'deleted' ORDER BY id",
        {package, flag}));
}

std::vector<RowUR> GetRows(const std::string& package) {
    if (!SaveGame::CheckLogin()) return {};
    return ToRows(DatabaseAPI::GetsItemUR(
        "SELECT * FROM UserResource WHERE package = ? AND flags != 'deleted' ORDER BY id", {package}));
}

std::vector<RowUR> GetRowsWithPrefix(const std::string& prefix, const std::optional<std::string>& flag) {
    if (!SaveGame::CheckLogin()) return {};
    // Comparing the leading characters keeps % and _ in a prefix literal, which LIKE would treat
    // as wildcards. The prefix is bound twice, once for its length and once for the comparison.
    const std::string prefixed =
        "SELECT * FROM UserResource WHERE substr(package, 1, length(?)) = ? AND flags != 'deleted'";
    // No flag means rows with any flags except deleted.
    if (flag)
        return ToRows(
            DatabaseAPI::GetsItemUR(prefixed + " AND flags = ? ORDER BY id", {prefix, prefix, *flag}));
    return ToRows(DatabaseAPI::GetsItemUR(prefixed + " ORDER BY id", {prefix, prefix}));
}

bool InsertRow(const RowUR& row) {
    return SaveGame::UR::Insert(row);
}

}  // namespace ProgressStore
