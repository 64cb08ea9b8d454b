// Server sync of the save game's documents.
#include "platform/core/World.h"
#include "storage/savegame/SaveGame.h"
#include "storage/savegame/SyncSupport.h"

namespace Kovalt::SaveGame {

using platform::Log;
using namespace detail;

// Looks the state up in the current world on each call instead of keeping it in a static variable,
// so hooks, counters and time-out belong to that world.
SaveGame::UDVariable& SaveGame::UDVariable::Get() {
    return platform::World::Current().Service<UDVariable>();
}

// Emptying the counters matters for uploads still running: when one finishes and finds no entry
// for its path, CompleteSyncToServer leaves the row unmarked. The time-out is not reset and
// carries over to the next login.
void SaveGame::UDVariable::Logout() {
    auto& v = Get();
    v.methodSyncToServer = nullptr;
    v.methodSyncFromServer = nullptr;
    v.methodSyncAllFromServer = nullptr;
    v.dictSyncingToServer.clear();
}

void SaveGame::UD::SetSyncTimeout(int syncTimeout) {
    // A negative value is refused and the earlier time-out stays in force; 0 is accepted.
    if (syncTimeout < 0) {
        Log::Info("<color=red>Sync Timeout không thể âm</color>");
        return;
    }
    UDVariable::Get().syncTimeout = syncTimeout;
}

// Replacing the hook does not disturb an upload that is already running, since that one holds the
// operation it got from the old hook.
void SaveGame::UD::SetMethodSyncToServer(UDVariable::SyncToServer methodSyncToServer) {
    UDVariable::Get().methodSyncToServer = std::move(methodSyncToServer);
}

// Serves both SyncFromServer and SyncMultiFromServer, so removing it disables both.
void SaveGame::UD::SetMethodSyncFromServer(UDVariable::SyncFromServer methodSyncFromServer) {
    UDVariable::Get().methodSyncFromServer = std::move(methodSyncFromServer);
}

void SaveGame::UD::SetMethodSyncAllFromServer(UDVariable::SyncAllFromServer methodSyncAllFromServer) {
    UDVariable::Get().methodSyncAllFromServer = std::move(methodSyncAllFromServer);
}

// ---------------------------------------------------------------- upload

platform::AsyncTask SaveGame::UD::CoreSyncToServer(std::string userID, std::string relativePath,
                                                   std::string data, OnTaskEnd onTaskEnd) {
    // The coroutine takes its strings and the callback by value because it goes on after its
    // caller has returned, when references to the caller's variables would no longer be valid.
    auto& var = UDVariable::Get();
    if (!var.methodSyncToServer) {  // removed by a completion that ran meanwhile
        Log::Info("<color=red>UD.SyncToServer</color>\nChưa Set Method Sync To Server!");
        Report(onTaskEnd, false);
        co_return;
    }
    // The first upload of a path gets number 0, and each further one raises the stored counter. If
    // a second upload starts while the first runs, the counter is 1, so the first finds 1 instead
    // of its 0 and does not mark the row. The second matches, marks it and sets -1, from which the
    // next upload counts to 0 again.
    int syncID = 0;
    if (auto it = var.dictSyncingToServer.find(relativePath); it != var.dictSyncingToServer.end())
        syncID = ++it->second;
    else
        var.dictSyncingToServer[relativePath] = 0;
    auto operation = var.methodSyncToServer(relativePath, data);
    // A result of 1 means that the time-out won. The operation is not cancelled here, but its
    // answer is no longer used, so the row keeps its status even if the server did receive the
    // text. The counter stays as well: after a timed-out upload 0, the next one is 1.
    if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
        Log::Info("<color=red>UD.SyncToServer</color>\nSync Timeout: " + Blue(relativePath));
        Report(onTaskEnd, false);
        co_return;
    }
    bool sucess = operation.Result();  // a failed hook operation goes to the error log
    CompleteSyncToServer(userID, relativePath, syncID, sucess, onTaskEnd);
}

void SaveGame::UD::CompleteSyncToServer(const std::string& userIDWhenStartSync,
                                        const std::string& relativePath, int syncIDWhenStartSync, bool sucess,
                                        const OnTaskEnd& onTaskEnd) {
    // Must come before any database change: the calls below act on the user logged in now, and
    // another user may have a document under the same path.
    if (DatabaseAPI::UserID() != userIDWhenStartSync) {
        Log::Info(
            "<color=red>UD.SyncToServer</color>\nComplete Sync Khi đã Logout hoặc Login vào UserID khác: " +
            Blue(relativePath));
        Report(onTaskEnd, false);
        return;
    }
    if (!sucess) {
        Log::Info("<color=red>UD.SyncToServer</color>\nSync failed: " + Blue(relativePath));
        Report(onTaskEnd, false);
        return;
    }
    auto& dict = UDVariable::Get().dictSyncingToServer;
    // Logout removes entries too. Without an entry the row is left as it is, and the caller gets
    // false although the server accepted the text, because what is stored now may not be what was
    // sent.
    auto it = dict.find(relativePath);
    if (it == dict.end()) {  // saved locally since the upload started
        Report(onTaskEnd, false);
        return;
    }
    // Equal numbers mean that no later upload of this path has started, so the row may be marked.
    // Otherwise marking is left to the later upload.
    if (it->second == syncIDWhenStartSync) {
        DatabaseAPI::SetUserDataSynced(relativePath);
        it->second = -1;
        Log::Info("<color=green>UD.SyncToServer</color>\nSync sucess: " + Blue(relativePath));
    } else {
        Log::Info("<color=green>UD.SyncToServer</color>\nSync success nhưng đã được gọi sync lần nữa: " +
                  Blue(relativePath));
    }
    // An overtaken upload reports true as well, since the server did accept its text.
    Report(onTaskEnd, true);
}

void SaveGame::UD::SyncToServer(const std::string& relativePath, OnTaskEnd onTaskEnd, bool forceSync) {
    if (!IsLogged()) {
        Log::Info("<color=red>UD.SyncToServer</color>\nCần login mới có thể Sync!");
        return Report(onTaskEnd, false);
    }
    if (!UDVariable::Get().methodSyncToServer) {
        Log::Info("<color=red>UD.SyncToServer</color>\nChưa Set Method Sync To Server!");
        return Report(onTaskEnd, false);
    }
    // The row is read once, and both the status check and the uploaded text come from it, so the
    // two belong to the same version.
    auto row = DatabaseAPI::GetRowUserData(relativePath);
    if (!row) {
        Log::Info("<color=red>UD.SyncToServer</color>\nKhông có UserData để đồng bộ: " + Blue(relativePath));
        return Report(onTaskEnd, false);
    }
    // Column 2 is the status and column 1 the text. With forceSync a document already marked
    // Synced is sent again.
    if (forceSync || StatusOf((*row)[2]) == SyncStatus::NotSync) {
        CoreSyncToServer(DatabaseAPI::UserID(), relativePath, TextOf((*row)[1]), std::move(onTaskEnd));
        return;
    }
    Log::Info("<color=green>UD.SyncToServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: " +
              Blue(relativePath));
    Report(onTaskEnd, true);
}

// When logged out or without a hook this returns without calling onTaskEnd; with nothing to upload
// it calls it with 0 and 0.
void SaveGame::UD::SyncAllToServer(OnTasksEnd onTaskEnd, bool forceSync) {
    if (!IsLogged()) {
        Log::Info("<color=red>UD.SyncAllToServer</color>\nCần login mới có thể Sync!");
        return;
    }
    if (!UDVariable::Get().methodSyncToServer) {
        Log::Info("<color=red>UD.SyncAllToServer</color>\nChưa Set Method SyncToServer!");
        return;
    }
    QueryTable rows = forceSync ? DatabaseAPI::GetAllUserData() : DatabaseAPI::GetUserDataNotSync();
    if (rows.Empty()) {
        Log::Info("<color=green>UD.SyncAllToServer</color>\nKhông có gì để SyncToServer");
        if (onTaskEnd) onTaskEnd(0, 0);
        return;
    }
    // Created with the full row count before the loop, because an upload can report before the
    // next one has started.
    auto perItem = Tally(static_cast<int>(rows.RowCount()), std::move(onTaskEnd));
    // Read once for the whole batch, so each completion is compared with the user whose rows were
    // listed, even if the login changes during the loop.
    std::string userID = DatabaseAPI::UserID();
    for (const QueryRow& row : rows) CoreSyncToServer(userID, row[0].AsText(), TextOf(row[1]), perItem);
}

// ---------------------------------------------------------------- fetch

platform::AsyncTask SaveGame::UD::CoreSyncFromServer(std::string userID, std::string relativePath,
                                                     OnTaskEnd onTaskEnd) {
    auto& var = UDVariable::Get();
    // Tested again although the callers have done so: in a batch, a completion that runs between
    // two fetches may log out and remove the hook, and calling an empty std::function throws.
    if (!var.methodSyncFromServer) {
        Log::Info("<color=red>UD.SyncFromServer</color>\nChưa Set Method SyncFromServer!");
        Report(onTaskEnd, false);
        co_return;
    }
    auto operation = var.methodSyncFromServer(relativePath);
    if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
        Log::Info("<color=red>UD.SyncFromServer</color>\nSync Timeout: " + Blue(relativePath));
        Report(onTaskEnd, false);
        co_return;
    }
    std::string json = operation.Result();
    // Checked before saving, or the fetched document would end up among the data of whoever is
    // logged in now.
    if (DatabaseAPI::UserID() != userID) {
        Log::Info(
            "<color=red>UD.SyncFromServer</color>\nComplete Sync From Server khi đã Logout hoặc Login vào "
            "UserID khác: " +
            Blue(relativePath));
        Report(onTaskEnd, false);
        co_return;
    }
    // Saved as Synced, so that an upload without forceSync does not send the same text back to the
    // server.
    DatabaseAPI::SaveUserData(relativePath, json, SyncStatus::Synced);
    Log::Info("<color=green>UD.SyncFromServer</color>\nSync From Server sucess: " + Blue(relativePath));
    Report(onTaskEnd, true);
}

void SaveGame::UD::SyncFromServer(const std::string& relativePath, OnTaskEnd onTaskEnd, bool forceSync) {
    if (!IsLogged()) {
        Log::Info("<color=red>UD.SyncFromServer</color>\nCần login mới có thể Sync");
        return Report(onTaskEnd, false);
    }
    if (!UDVariable::Get().methodSyncFromServer) {
        Log::Info("<color=red>UD.SyncFromServer</color>\nChưa Set Method SyncFromServer!");
        return Report(onTaskEnd, false);
    }
    // A document marked Synced is not fetched without forceSync, even if the server holds a newer
    // text; the caller gets true at once.
    if (forceSync || DatabaseAPI::GetSyncStatusUserData(relativePath) == SyncStatus::NotSync) {
        CoreSyncFromServer(DatabaseAPI::UserID(), relativePath, std::move(onTaskEnd));
        return;
    }
    Log::Info("<color=green>UD.SyncFromServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: " +
              Blue(relativePath));
    Report(onTaskEnd, true);
}

void SaveGame::UD::SyncMultiFromServer(
    const std::optional<std::vector<std::string>>& listRelativePathNeedSync, OnTasksEnd onTaskEnd,
    bool forceSync) {
    if (!IsLogged()) {
        Log::Info("<color=red>UD.SyncMultiFromServer</color>\nCần login mới có thể Sync!");
        return;
    }
    if (!UDVariable::Get().methodSyncFromServer) {
        Log::Info("<color=red>UD.SyncMultiFromServer</color>\nChưa Set Method SyncFromServer!");
        return;
    }
    // A missing list and an empty one are treated alike and end in a callback with 0 and 0.
    if (!listRelativePathNeedSync || listRelativePathNeedSync->empty()) {
        Log::Info("<color=red>UD.SyncMultiFromServer</color>\nDanh sách để Sync trống!");
        if (onTaskEnd) onTaskEnd(0, 0);
        return;
    }
    const auto& paths = *listRelativePathNeedSync;
    // Duplicate paths are not merged: each occurrence counts towards the total and is handled by
    // its own pass of the loop.
    auto perItem = Tally(static_cast<int>(paths.size()), std::move(onTaskEnd));
    std::string userID = DatabaseAPI::UserID();
    for (const std::string& path : paths) {
        // A skipped path must still report, as it is part of the total. With three paths of which
        // one is Synced, the total is 3: one success comes at once and two results follow from the
        // fetches.
        if (!forceSync && DatabaseAPI::GetSyncStatusUserData(path) == SyncStatus::Synced) {
            Log::Info(
                "<color=green>UD.SyncMultiFromServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ "
                "nữa: " +
                Blue(path));
            perItem(true);
            continue;
        }
        CoreSyncFromServer(userID, path, perItem);
    }
}

platform::AsyncTask SaveGame::UD::CoreSyncAllFromServer(std::string userID, OnTaskEnd onTaskEnd) {
    auto& var = UDVariable::Get();
    // The hook is not tested again here, since the only caller does so directly before starting
    // this coroutine.
    auto operation = var.methodSyncAllFromServer();
    if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
        Log::Info("<color=red>UD.SyncAllFromServer</color>\nSync Timeout!");
        Report(onTaskEnd, false);
        co_return;
    }
    const auto& dictData = operation.Result();
    if (DatabaseAPI::UserID() != userID) {
        Log::Info(
            "<color=red>UD.SyncAllFromServer</color>\nComplete khi đã Logout hoặc Login vào UserID khác!");
        Report(onTaskEnd, false);
        co_return;
    }
    // Only a missing map is refused. An empty map passes and is handed to the database like any
    // other.
    if (!dictData) {
        Log::Info("<color=red>UD.SyncAllFromServer</color>\nDict Data Null!");
        Report(onTaskEnd, false);
        co_return;
    }
    DatabaseAPI::SyncAllUserDataFromServer(*dictData);
    Log::Info("<color=green>UD.SyncAllFromServer</color>\nSucess!");
    Report(onTaskEnd, true);
}

// Looks at no stored status and has no forceSync, so each call that passes the two checks asks the
// server for everything.
void SaveGame::UD::SyncAllFromServer(OnTaskEnd onTaskEnd) {
    if (!IsLogged()) {
        Log::Info("<color=red>UD.SyncAllFromServer</color>\nCần login mới có thể Sync!");
        return Report(onTaskEnd, false);
    }
    if (!UDVariable::Get().methodSyncAllFromServer) {
        Log::Info("<color=red>UD.SyncAllFromServer</color>\nChưa Set Method SyncAllFromServer!");
        return Report(onTaskEnd, false);
    }
    CoreSyncAllFromServer(DatabaseAPI::UserID(), std::move(onTaskEnd));
}

}  // namespace Kovalt::SaveGame
