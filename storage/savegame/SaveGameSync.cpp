// Server sync of the save game's documents (UD) and resource rows (UR): the two channels of one
// sync flow (SyncChannel.h).
#include "storage/savegame/SaveGame.h"
#include "storage/savegame/SyncChannel.h"

namespace Kovalt::SaveGame {

using namespace detail;

namespace {

// A NULL cell reads as an empty string, so a caller cannot tell a row without text from one whose
// text is empty; a document with a NULL cell reaches the upload hook as an empty string.
std::string TextOf(const CellValue& cell) {
    return cell.IsNull() ? std::string() : cell.AsText();
}

// Documents, by relative path.
struct DocumentChannel {
    using Variable = SaveGame::UDVariable;
    using Key = std::string;
    // A copy of one stored document, so a save made after it was read does not change the text it
    // carries.
    struct Item {
        std::string relativePath;
        std::string data;
        SyncStatus syncStatus = SyncStatus::NotSync;
    };

    // The path itself is the key, so two items with the same path stand for the same row and share
    // one upload counter in dictSyncingToServer.
    static Key KeyOf(const Item& item) { return item.relativePath; }
    static std::string Shown(const Key& relativePath) { return Blue(relativePath); }
    static std::string ShownMissing(const Key& relativePath) { return Blue(relativePath); }
    static std::string ShownItem(const Item& item) { return Blue(item.relativePath); }

    // Column 1 holds the text and column 2 the status; the path comes from the argument instead of
    // the row. None means that there is no row for the path, whereas a row with a NULL text still
    // gives an item.
    static std::optional<Item> Stored(const Key& relativePath) {
        auto row = DatabaseAPI::GetRowUserData(relativePath);
        if (!row) return std::nullopt;
        return Item{relativePath, TextOf((*row)[1]), DatabaseAPI::ReadSyncStatus((*row)[2])};
    }
    static SyncStatus StatusOf(const Item& item) { return item.syncStatus; }
    // With `all` true, rows that are already synced come back too, which is what a forced upload
    // of the whole table needs.
    static QueryTable RowsToUpload(bool all) {
        return all ? DatabaseAPI::GetAllUserData() : DatabaseAPI::GetUserDataNotSync();
    }
    // Reads only the path and the text. The status column is skipped, so the item keeps the
    // default NotSync: a row stored as Synced and listed through RowsToUpload(true) still gives
    // NotSync from StatusOf. Use Stored when the real status matters.
    static Item ItemOf(const QueryRow& row) { return {row[0].AsText(), TextOf(row[1])}; }
    // Returns the hook's pending operation without waiting for it. The hook must be set at this
    // point, because calling an empty std::function throws std::bad_function_call.
    static auto CallUpload(Variable& var, const Item& item) {
        return var.methodSyncToServer(item.relativePath, item.data);
    }
    // Takes only the path and carries neither text nor upload number, so it cannot tell which
    // version reached the server. The caller has to settle first that no newer version is waiting,
    // or an unsent change would count as synced.
    static void MarkSynced(const Key& relativePath) { DatabaseAPI::SetUserDataSynced(relativePath); }

    // Asks for the status alone, which spares reading the document text that Stored would copy
    // along.
    static SyncStatus StoredStatus(const Key& relativePath) {
        return DatabaseAPI::GetSyncStatusUserData(relativePath);
    }
    // The fetch hook for documents returns a plain string, which has no null state, so an empty
    // text counts as content as well and is stored. UD::Load later treats such an empty document
    // like a missing one and writes the default data.
    static bool HasContent(const std::string&) { return true; }
    static std::string ShownFetched(const Key& relativePath, const std::string&) {
        return Blue(relativePath);
    }
    // Stored as Synced because the text has just come from the server; as NotSync it would be
    // picked up by the next upload of unsynced documents and sent back. The result is a constant
    // true, since the save gives no outcome to pass on.
    static bool StoreFetched(const Key& relativePath, const std::string& json) {
        DatabaseAPI::SaveUserData(relativePath, json, SyncStatus::Synced);
        return true;
    }
    // Hands the whole map to a single database call, so StoreFetched does not run for the separate
    // paths and a change made there does not reach this route.
    static void StoreAll(const std::map<std::string, std::string>& dictData) {
        DatabaseAPI::SyncAllUserDataFromServer(dictData);
    }

    // Texts that end in a colon and a space are meant to be followed by the shown key, while the
    // others are complete messages. Designated initializers must follow the order in which
    // SyncTexts declares its members, so a new text has to go in the matching place here and in
    // RowChannel.
    static constexpr SyncTexts kTexts{
        .uploadNotLogged = "<color=red>UD.SyncToServer</color>\nCần login mới có thể Sync!",
        .noUploadHook = "<color=red>UD.SyncToServer</color>\nChưa Set Method Sync To Server!",
        .uploadMissing = "<color=red>UD.SyncToServer</color>\nKhông có UserData để đồng bộ: ",
        .uploadAlreadySynced =
            "<color=green>UD.SyncToServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: ",
        .uploadTimeout = "<color=red>UD.SyncToServer</color>\nSync Timeout: ",
        .uploadAfterLogout =
            "<color=red>UD.SyncToServer</color>\nComplete Sync Khi đã Logout hoặc Login vào UserID khác: ",
        .uploadFailed = "<color=red>UD.SyncToServer</color>\nSync failed: ",
        .uploadDone = "<color=green>UD.SyncToServer</color>\nSync sucess: ",
        .uploadSuperseded =
            "<color=green>UD.SyncToServer</color>\nSync success nhưng đã được gọi sync lần nữa: ",
        .uploadAllNotLogged = "<color=red>UD.SyncAllToServer</color>\nCần login mới có thể Sync!",
        .noUploadAllHook = "<color=red>UD.SyncAllToServer</color>\nChưa Set Method SyncToServer!",
        .nothingToUpload = "<color=green>UD.SyncAllToServer</color>\nKhông có gì để SyncToServer",
        .fetchNotLogged = "<color=red>UD.SyncFromServer</color>\nCần login mới có thể Sync",
        .noFetchHook = "<color=red>UD.SyncFromServer</color>\nChưa Set Method SyncFromServer!",
        .fetchAlreadySynced =
            "<color=green>UD.SyncFromServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: ",
        .fetchTimeout = "<color=red>UD.SyncFromServer</color>\nSync Timeout: ",
        .fetchEmpty = "",  // a document always arrives
        .fetchAfterLogout =
            "<color=red>UD.SyncFromServer</color>\nComplete Sync From Server khi đã Logout "
            "hoặc Login vào UserID khác: ",
        .fetchDone = "<color=green>UD.SyncFromServer</color>\nSync From Server sucess: ",
        .fetchNotStored = "",  // and is always stored
        .fetchAllNotLogged = "<color=red>UD.SyncAllFromServer</color>\nCần login mới có thể Sync!",
        .noFetchAllHook = "<color=red>UD.SyncAllFromServer</color>\nChưa Set Method SyncAllFromServer!",
        .fetchAllTimeout = "<color=red>UD.SyncAllFromServer</color>\nSync Timeout!",
        .fetchAllEmpty = "<color=red>UD.SyncAllFromServer</color>\nDict Data Null!",
        .fetchAllAfterLogout =
            "<color=red>UD.SyncAllFromServer</color>\nComplete khi đã Logout hoặc Login vào UserID khác!",
        .fetchAllDone = "<color=green>UD.SyncAllFromServer</color>\nSucess!",
    };
    // Present in this channel alone: UD offers a fetch of a list of paths, and UR has no
    // counterpart for a list of ids.
    static constexpr SyncMultiTexts kMultiTexts{
        .notLogged = "<color=red>UD.SyncMultiFromServer</color>\nCần login mới có thể Sync!",
        .noHook = "<color=red>UD.SyncMultiFromServer</color>\nChưa Set Method SyncFromServer!",
        .emptyList = "<color=red>UD.SyncMultiFromServer</color>\nDanh sách để Sync trống!",
        .alreadySynced =
            "<color=green>UD.SyncMultiFromServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: ",
    };
};

// Resource rows, by id.
struct RowChannel {
    using Variable = SaveGame::URVariable;
    using Key = int64_t;
    using Item = RowUR;

    static Key KeyOf(const Item& row) { return row.id; }
    static std::string Shown(Key id) { return Blue(std::to_string(id)); }
    static std::string ShownMissing(Key id) { return "<color>" + std::to_string(id) + "</color>"; }
    // Shows the full text form of the row and not just its id. The document channel shows only the
    // path, which keeps the document text out of the message.
    static std::string ShownItem(const Item& row) { return Blue(row.ToString()); }

    // Looks among deleted rows as well, so a row deleted locally can still be found and its
    // deletion sent to the server. None has two causes that look alike to the caller: no row has
    // the id, or CreateItemUR could not read the row because a cell has the wrong storage class.
    static std::optional<Item> Stored(Key id) {
        return SaveGame::UR::CreateItemUR(DatabaseAPI::GetItemURIncludeDeleted(id));
    }
    static SyncStatus StatusOf(const Item& row) { return row.syncStatus; }
    static QueryTable RowsToUpload(bool all) {
        return all ? DatabaseAPI::GetAllUserResource() : DatabaseAPI::GetUserResourceNotSync();
    }
    static Item ItemOf(const QueryRow& row) { return *SaveGame::UR::CreateItemUR(row); }
    // The hook receives the complete row, status included, where the document hook gets a path and
    // a text.
    static auto CallUpload(Variable& var, const Item& row) { return var.methodSyncToServer(row); }
    static void MarkSynced(Key id) { DatabaseAPI::SetUserResourceSynced(id); }

    static SyncStatus StoredStatus(Key id) { return DatabaseAPI::GetSyncStatusUserResource(id); }
    // The server may answer without a row. ShownFetched and StoreFetched dereference the optional
    // without testing it, so this check has to come before either of them.
    static bool HasContent(const std::optional<RowUR>& fetched) { return fetched.has_value(); }
    // Shows the id inside the fetched row and ignores the requested key; the two differ if the
    // server answers with a row of another id.
    static std::string ShownFetched(Key, const std::optional<RowUR>& fetched) {
        return Blue(std::to_string(fetched->id));
    }
    // Written over the stored row of its id (deleted rows included), or inserted under a new id.
    static bool StoreFetched(Key, const std::optional<RowUR>& fetched) {
        // The insert runs only when the commit returned false. If both return false the result is
        // false, an outcome the document channel does not have and for which fetchNotStored holds
        // a text here.
        return SaveGame::UR::CommitIncludeDeleted(*fetched) || SaveGame::UR::Insert(*fetched);
    }
    static void StoreAll(const std::map<int64_t, RowUR>& dictData) {
        DatabaseAPI::SyncAllUserResourceFromServer(dictData);
    }

    // The wording differs from the document table in more than the prefix, for example "Sync To
    // Server failed" here against "Sync failed" there, so neither table can be made from the other
    // by swapping UD and UR.
    static constexpr SyncTexts kTexts{
        .uploadNotLogged = "<color=red>UR.SyncToServer</color>\nCần login mới có thể Sync!",
        .noUploadHook = "<color=red>UR.SyncToServer</color>\nChưa Set Method SyncToServer!",
        .uploadMissing = "<color=red>UR.SyncToServer</color>\nKhông có UserResource để đồng bộ: ",
        .uploadAlreadySynced =
            "<color=green>UR.SyncToServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: ",
        .uploadTimeout = "<color=red>UR.SyncToServer</color>\nSync Timeout: ",
        .uploadAfterLogout =
            "<color=red>UR.SyncToServer</color>\nComplete Sync khi đã Logout hoặc Login vào UserID khác: ",
        .uploadFailed = "<color=red>UR.SyncToServer</color>\nSync To Server failed: ",
        .uploadDone = "<color=green>UR.SyncToServer</color>\nSync Success: ",
        .uploadSuperseded =
            "<color=green>UR.SyncToServer</color>\nSync Success nhưng đã được gọi sync lần nữa: ",
        .uploadAllNotLogged = "<color=red>UR.SyncAllToServer</color>\nCần login mới có thể Sync!",
        .noUploadAllHook = "<color=red>UR.SyncAllToServer</color>\nChưa Set Method Sync To Server!",
        .nothingToUpload = "<color=green>UR.SyncAllToServer</color>\nKhông có gì để SyncToServer",
        .fetchNotLogged = "<color=red>UR.SyncFromServer</color>\nCần login mới có thể SyncFromServer",
        .noFetchHook = "<color=red>UR.SyncFromServer</color>\nChưa Set Method Sync From Server!",
        .fetchAlreadySynced =
            "<color=green>UR.SyncFromServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: ",
        .fetchTimeout = "<color=red>UR.SyncFromServer</color>\nSync Timeout: ",
        .fetchEmpty = "<color=red>UR.SyncFromServer</color>\nItemUR Null: ",
        .fetchAfterLogout =
            "<color=red>UR.SyncFromServer</color>\nComplete Sync From Server khi đã Logout "
            "hoặc Login vào UserID khác: ",
        .fetchDone = "<color=green>UR.SyncFromServer</color>\nSync sucess: ",
        .fetchNotStored = "<color=green>UR.SyncFromServer</color>\nSync Failed: ",
        .fetchAllNotLogged =
            "<color=red>UR.SyncAllFromServer</color>\nCần login mới có thể SyncAllFromServer!",
        .noFetchAllHook = "<color=red>UR.SyncAllFromServer</color>\nChưa Set Method SyncAllFromServer!",
        .fetchAllTimeout = "<color=red>UR.SyncAllFromServer</color>\nSync Timeout!",
        .fetchAllEmpty = "<color=red>UR.SyncAllFromServer</color>\nDictData Null!",
        .fetchAllAfterLogout =
            "<color=red>UR.SyncAllFromServer\nComplete Sync All From Server khi đã Logout "
            "hoặc Login vào UserID khác!</color>",
        .fetchAllDone = "<color=green>UR.SyncAllFromServer: Sync Sucess!</color>",
    };
};

using Documents = SyncFlow<DocumentChannel>;
using Rows = SyncFlow<RowChannel>;

}  // namespace

// ---------------------------------------------------------------- documents

SaveGame::UDVariable& SaveGame::UDVariable::Get() {
    // Returned by reference so that the setters below change the shared state; on a copy, an
    // installed hook would be lost at the end of the statement.
    return Documents::State();
}
void SaveGame::UDVariable::Logout() {
    Documents::Logout();
}

// Goes through the flow, unlike the hook setters, which assign straight into the state. The value
// is in milliseconds and applies to documents only, since rows have a time-out of their own.
void SaveGame::UD::SetSyncTimeout(int syncTimeout) {
    Documents::SetSyncTimeout(syncTimeout);
}
// Replaces the hook set before, and an empty function removes it. There is no login check here,
// but SaveGame::Logout removes the hooks, so they have to be installed again after the next login.
void SaveGame::UD::SetMethodSyncToServer(UDVariable::SyncToServer methodSyncToServer) {
    UDVariable::Get().methodSyncToServer = std::move(methodSyncToServer);
}
void SaveGame::UD::SetMethodSyncFromServer(UDVariable::SyncFromServer methodSyncFromServer) {
    UDVariable::Get().methodSyncFromServer = std::move(methodSyncFromServer);
}
// This hook returns an optional map: none says that the server gave no data, while an empty map is
// a valid answer without documents.
void SaveGame::UD::SetMethodSyncAllFromServer(UDVariable::SyncAllFromServer methodSyncAllFromServer) {
    UDVariable::Get().methodSyncAllFromServer = std::move(methodSyncAllFromServer);
}

void SaveGame::UD::SyncToServer(const std::string& relativePath, OnTaskEnd onTaskEnd, bool forceSync) {
    Documents::SyncToServer(relativePath, std::move(onTaskEnd), forceSync);
}
// The callback receives two totals, successes and failures, instead of the single bool that the
// one-document calls report.
void SaveGame::UD::SyncAllToServer(OnTasksEnd onTaskEnd, bool forceSync) {
    Documents::SyncAllToServer(std::move(onTaskEnd), forceSync);
}
void SaveGame::UD::SyncFromServer(const std::string& relativePath, OnTaskEnd onTaskEnd, bool forceSync) {
    Documents::SyncFromServer(relativePath, std::move(onTaskEnd), forceSync);
}
// The list is passed on unchecked, so both a missing list and an empty one reach the flow, which
// has the emptyList text for them.
void SaveGame::UD::SyncMultiFromServer(
    const std::optional<std::vector<std::string>>& listRelativePathNeedSync, OnTasksEnd onTaskEnd,
    bool forceSync) {
    Documents::SyncMultiFromServer(listRelativePathNeedSync, std::move(onTaskEnd), forceSync);
}
// Has no forceSync because the hook takes no path, so there is no single stored status that could
// make the fetch unnecessary.
void SaveGame::UD::SyncAllFromServer(OnTaskEnd onTaskEnd) {
    Documents::SyncAllFromServer(std::move(onTaskEnd));
}

// ---------------------------------------------------------------- resource rows

SaveGame::URVariable& SaveGame::URVariable::Get() {
    // Separate from the document state, with its own hooks, time-out and counters keyed by id.
    // Clearing one leaves the other untouched, so a full logout has to call both Logout methods.
    return Rows::State();
}
void SaveGame::URVariable::Logout() {
    Rows::Logout();
}

void SaveGame::UR::SetSyncTimeout(int syncTimeout) {
    Rows::SetSyncTimeout(syncTimeout);
}
// The hook gets the row by const reference, so an implementation that goes on working after it has
// returned its operation should keep its own copy of what it needs.
void SaveGame::UR::SetMethodSyncToServer(URVariable::SyncToServer methodSyncToServer) {
    URVariable::Get().methodSyncToServer = std::move(methodSyncToServer);
}
void SaveGame::UR::SetMethodSyncFromServer(URVariable::SyncFromServer methodSyncFromServer) {
    URVariable::Get().methodSyncFromServer = std::move(methodSyncFromServer);
}
void SaveGame::UR::SetMethodSyncAllFromServer(URVariable::SyncAllFromServer methodSyncAllFromServer) {
    URVariable::Get().methodSyncAllFromServer = std::move(methodSyncAllFromServer);
}

void SaveGame::UR::SyncToServer(int64_t id, OnTaskEnd onTaskEnd, bool forceSync) {
    Rows::SyncToServer(id, std::move(onTaskEnd), forceSync);
}
void SaveGame::UR::SyncAllToServer(OnTasksEnd onTaskEnd, bool forceSync) {
    Rows::SyncAllToServer(std::move(onTaskEnd), forceSync);
}
// The id is both the argument for the fetch hook and the key for the stored status; the row that
// comes back is stored under the id it carries itself, as StoreFetched shows.
void SaveGame::UR::SyncFromServer(int64_t id, OnTaskEnd onTaskEnd, bool forceSync) {
    Rows::SyncFromServer(id, std::move(onTaskEnd), forceSync);
}
void SaveGame::UR::SyncAllFromServer(OnTaskEnd onTaskEnd) {
    Rows::SyncAllFromServer(std::move(onTaskEnd));
}

}  // namespace Kovalt::SaveGame
