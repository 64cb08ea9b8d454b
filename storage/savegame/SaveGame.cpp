/*
 * Puts a login-checked front on DatabaseAPI for documents by path and resource rows. Document
 * calls save, read or set aside JSON, turning storage exceptions into results on the read and
 * backup paths. Row lookups pick a prepared SQL text in FinderQuery, run it through DatabaseAPI
 * and turn the result into detached RowUR copies in CreateItemUR; sequences do the same, but only
 * once iteration starts. Login must come first: without it the row calls log a line and give
 * false, none or an empty sequence.
 */
#include "storage/savegame/SaveGame.h"

#include "platform/core/World.h"

namespace Kovalt::SaveGame {

using platform::Log;

// ---------------------------------------------------------------- facade

bool SaveGame::Login(const std::string& userID, const std::string& password) {
    return DatabaseAPI::Login(userID, password);
}

// Logging out through DatabaseAPI alone would skip UDVariable and URVariable, so callers should
// end a session here.
void SaveGame::Logout() {
    DatabaseAPI::Logout();
    UDVariable::Logout();
    URVariable::Logout();
}

bool SaveGame::IsLogged() {
    return DatabaseAPI::IsLogged();
}

bool SaveGame::CheckLogin() {
    if (IsLogged()) return true;
    Log::Info("<color=red>SaveGame chưa login!</color>");
    return false;
}

bool SaveGame::DeleteSaveGame(const std::string& userID) {
    // Ends the current session whoever it belongs to, even when userID names a different save.
    if (IsLogged()) Logout();
    return DatabaseAPI::DeleteDB(userID);
}

// ---------------------------------------------------------------- UD

void SaveGame::UD::SaveJson(const std::string& relativePath, const std::string& json) {
    // The caller gets no result, so a save made while logged out is dropped with only this log
    // line.
    if (!IsLogged()) {
        Log::Info("<color=red>Login mới có thể Save</color>");
        return;
    }
    // An upload of the older content that completes after this save must not mark the new one synced.
    UDVariable::Get().dictSyncingToServer.erase(relativePath);
    DatabaseAPI::SaveUserData(relativePath, json, SyncStatus::NotSync);
}

// None has two meanings that readable separates: true means the store gave no document, false
// means the read threw. Check it before treating none as a missing document.
std::optional<std::string> SaveGame::UD::ReadDocument(const std::string& relativePath, bool& readable) {
    try {
        readable = true;
        return DatabaseAPI::LoadUserData(relativePath);
    } catch (const std::exception& e) {
        readable = false;
        Log::Error("<color=red>The document \"" + relativePath + "\" could not be read: " + e.what() +
                   "</color>");
        return std::nullopt;
    }
}

// True means the old text is in the backup and may be overwritten; on false the caller must leave
// the document alone, as its only copy is still there. The default itself is not written here.
bool SaveGame::UD::KeepUnparsable(const std::string& relativePath, const std::string& json,
                                  const std::string& why) {
    try {
        DatabaseAPI::BackupUserData(relativePath, json);
        Log::Warning("<color=red>The document \"" + relativePath + "\" no longer parses (" + why +
                     "); it was kept in UserDataBackup and replaced by its default</color>");
        return true;
    } catch (const std::exception& e) {
        Log::Error("<color=red>The document \"" + relativePath +
                   "\" no longer parses and could not be kept (" + e.what() +
                   "); it was left unchanged</color>");
        return false;
    }
}

// ---------------------------------------------------------------- UR

namespace {

// Makes package lookups prefix matches: "shop" becomes "shop%", which finds "shop" as well as
// "shop/gold".
std::string PackagePattern(const std::string& package) {
    return package + "%";
}

}  // namespace

// The key picks the row of the table and the flag condition its column. Each text also excludes
// 'deleted' rows, and since SQL comparisons with NULL are never true, rows with NULL flags are
// left out too. The flag placeholder comes last, so callers pass the flag as the last argument.
const std::string& SaveGame::UR::FinderQuery(int key, const std::optional<std::string>& flag,
                                             bool reverseFlagCondition) {
    static const std::string queries[3][3] = {
        {"SELECT * FROM UserResource WHERE id = ? AND flags != 'deleted'",
         "SELECT * FROM UserResource WHERE id = ? AND flags = ? AND flags != 'deleted'",
         "SELECT * FROM UserResource WHERE id = ? AND flags != ? AND flags != 'deleted'"},
        {"SELECT * FROM UserResource WHERE package LIKE ? AND resource_id = ? AND flags != 'deleted'",
         "SELECT * FROM UserResource WHERE package LIKE ? AND resource_id = ? AND flags = ? AND flags != "
         "'deleted'",
         "SELECT * FROM UserResource WHERE package LIKE ? AND resource_id = ? AND flags != ? AND flags != "
         "'deleted'"},
        {"SELECT * FROM UserResource WHERE package LIKE ? AND flags != 'deleted'",
         "SELECT * FROM UserResource WHERE package LIKE ? AND flags = ? AND flags != 'deleted'",
         "SELECT * FROM UserResource WHERE package LIKE ? AND flags != ? AND flags != 'deleted'"},
    };
    // Without a flag, reverseFlagCondition has no effect. With flag "locked", false gives mode 1
    // (flags = ?) and true gives mode 2 (flags != ?).
    int mode = !flag ? 0 : (reverseFlagCondition ? 2 : 1);
    return queries[key][mode];
}

// The row's id is not passed on and the argument is not updated, so a new RowUR keeps id -1 and
// must be read back before its Commit can work.
bool SaveGame::UR::Insert(const RowUR& rowUR) {
    if (!CheckLogin()) return false;
    return DatabaseAPI::InsertItemUR(rowUR.package, rowUR.resourceID, rowUR.amount, rowUR.dataJson,
                                     rowUR.flags, rowUR.syncStatus) > 0;
}

bool SaveGame::UR::Delete(int64_t id) {
    if (!CheckLogin()) return false;
    return DatabaseAPI::DeleteItemUR(id) > 0;
}

// Reaches rows flagged deleted, which RowUR::Commit does not, and gives false when logged out
// where Commit fails.
bool SaveGame::UR::CommitIncludeDeleted(const RowUR& rowUR) {
    if (!CheckLogin()) return false;
    return DatabaseAPI::UpdateItemURIncludeDeleted(rowUR.id, rowUR.package, rowUR.resourceID, rowUR.amount,
                                                   rowUR.dataJson, rowUR.flags, rowUR.syncStatus) > 0;
}

std::optional<RowUR> SaveGame::UR::Get(int64_t id, const std::optional<std::string>& flag,
                                       bool reverseFlagCondition) {
    if (!CheckLogin()) return std::nullopt;
    return CreateItemUR(DatabaseAPI::GetItemUR(FinderQuery(kById, flag, reverseFlagCondition), {id, flag}));
}

std::optional<RowUR> SaveGame::UR::Get(const std::string& package, const std::string& resourceID,
                                       const std::optional<std::string>& flag, bool reverseFlagCondition) {
    if (!CheckLogin()) return std::nullopt;
    return CreateItemUR(DatabaseAPI::GetItemUR(FinderQuery(kByPackageAndResource, flag, reverseFlagCondition),
                                               {PackagePattern(package), resourceID, flag}));
}

std::optional<RowUR> SaveGame::UR::GetWithPackage(const std::string& package,
                                                  const std::optional<std::string>& flag,
                                                  bool reverseFlagCondition) {
    if (!CheckLogin()) return std::nullopt;
    return CreateItemUR(DatabaseAPI::GetItemUR(FinderQuery(kByPackage, flag, reverseFlagCondition),
                                               {PackagePattern(package), flag}));
}

SaveGame::RowSequence SaveGame::UR::GetsWithPackage(const std::string& package,
                                                    const std::optional<std::string>& flag,
                                                    bool reverseFlagCondition) {
    // No query runs yet; login state and rows are those found when begin() is called.
    return RowSequence(package, flag, reverseFlagCondition);
}

SaveGame::RowSequence::iterator SaveGame::RowSequence::begin() const {
    iterator it;
    // A default iterator holds no rows, so a loop started while logged out has nothing to visit.
    if (!CheckLogin()) return it;
    // Every begin() queries again. Copies of the iterator share this one result, which keeps it
    // alive and unaffected by later writes to the table.
    it.rows_ = std::make_shared<const QueryTable>(DatabaseAPI::GetsItemUR(
        UR::FinderQuery(UR::kByPackage, flag_, reverse_), {PackagePattern(package_), flag_}));
    return it;
}

RowUR SaveGame::RowSequence::iterator::operator*() const {
    // The optional always holds a value because a row is passed in. Each dereference builds a new
    // RowUR, so edits to it are lost unless it is kept and committed.
    return *UR::CreateItemUR((*rows_)[index_]);
}

// Cells are read by position from SELECT *, so this depends on the column order of UserResource:
// id, package, resource id, amount, data, flags, sync status. Changing that order means changing
// the indexes here. The item's data type is left unlocked.
std::optional<RowUR> SaveGame::UR::CreateItemUR(const std::optional<QueryRow>& row) {
    if (!row) return std::nullopt;
    const QueryRow& r = *row;
    RowUR item(r[0].AsInt64(), r[4].AsText());
    item.package = r[1].AsText();
    item.resourceID = r[2].AsText();
    item.amount = r[3].AsFloat();
    item.flags = r[5].AsText();
    item.syncStatus = static_cast<SyncStatus>(static_cast<int>(r[6].AsInt64()));
    return item;
}

}  // namespace Kovalt::SaveGame
