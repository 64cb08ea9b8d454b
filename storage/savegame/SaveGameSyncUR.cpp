// Server sync of the save game's resource rows.
#include "platform/core/World.h"
#include "storage/savegame/SaveGame.h"
#include "storage/savegame/SyncSupport.h"

namespace Kovalt::SaveGame {

using platform::Log;
using namespace detail;

// Moves resource rows between the local save database and a server through three replaceable
// hooks. The public sync methods check the login and the hook, skip synced rows where they work
// row by row without force, and hand over to a Core coroutine. That coroutine races the hook
// against the time-out and, once an answer is in, checks that the same user is still logged in
// before it touches the database. Hooks, time-out and upload counters live in the URVariable
// service of the current World, so hooks must be set before a sync and again after Logout.
SaveGame::URVariable& SaveGame::URVariable::Get() {
    return platform::World::Current().Service<URVariable>();
}

// The time-out survives a logout; hooks and upload counters do not. Until the hooks are set again,
// the public sync methods refuse to start.
void SaveGame::URVariable::Logout() {
    auto& v = Get();
    v.methodSyncToServer = nullptr;
    v.methodSyncFromServer = nullptr;
    v.methodSyncAllFromServer = nullptr;
    v.dictSyncingToServer.clear();
}

// Milliseconds, as RaceTimeout takes them. A negative value is refused and the former one stays; 0
// is accepted. A race already running keeps the value it started with.
void SaveGame::UR::SetSyncTimeout(int syncTimeout) {
    if (syncTimeout < 0) {
        Log::Info("<color=red>Sync Timeout không thể âm</color>");
        return;
    }
    URVariable::Get().syncTimeout = syncTimeout;
}

void SaveGame::UR::SetMethodSyncToServer(URVariable::SyncToServer methodSyncToServer) {
    URVariable::Get().methodSyncToServer = std::move(methodSyncToServer);
}

void SaveGame::UR::SetMethodSyncFromServer(URVariable::SyncFromServer methodSyncFromServer) {
    URVariable::Get().methodSyncFromServer = std::move(methodSyncFromServer);
}

void SaveGame::UR::SetMethodSyncAllFromServer(URVariable::SyncAllFromServer methodSyncAllFromServer) {
    URVariable::Get().methodSyncAllFromServer = std::move(methodSyncAllFromServer);
}

// ---------------------------------------------------------------- upload

platform::AsyncTask SaveGame::UR::CoreSyncToServer(std::string userID, RowUR rowUR, OnTaskEnd onTaskEnd) {
    auto& var = URVariable::Get();
    if (!var.methodSyncToServer) {  // removed by a completion that ran meanwhile
        Log::Info("<color=red>UR.SyncToServer</color>\nChưa Set Method SyncToServer!");
        Report(onTaskEnd, false);
        co_return;
    }
    // The counter shows whether another upload of this row started meanwhile. The first upload
    // stores 0 and keeps syncID 0; a second one during it raises the entry to 1 and keeps 1. When
    // the first finishes, 1 differs from 0 and the row is not marked; the second then finds 1 and
    // marks it. A finished row holds -1, so its next upload gets 0 again.
    int syncID = 0;
    if (auto it = var.dictSyncingToServer.find(rowUR.id); it != var.dictSyncingToServer.end())
        syncID = ++it->second;
    else
        var.dictSyncingToServer[rowUR.id] = 0;
    auto operation = var.methodSyncToServer(rowUR);
    // After a time-out the hook's answer is not read, so the row keeps the mark it had, even if
    // the server stored it.
    if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
        Log::Info("<color=red>UR.SyncToServer</color>\nSync Timeout: " + Blue(std::to_string(rowUR.id)));
        Report(onTaskEnd, false);
        co_return;
    }
    bool sucess = operation.Result();
    CompleteSyncToServer(userID, rowUR, syncID, sucess, onTaskEnd);
}

void SaveGame::UR::CompleteSyncToServer(const std::string& userIDWhenStartSync, const RowUR& rowUR,
                                        int syncIDWhenStartSync, bool sucess, const OnTaskEnd& onTaskEnd) {
    std::string id = std::to_string(rowUR.id);
    // Comes before any use of the counters, which are keyed by row id alone: an upload of one
    // user's row 7 could otherwise mark row 7 of the user now logged in.
    if (DatabaseAPI::UserID() != userIDWhenStartSync) {
        Log::Info(
            "<color=red>UR.SyncToServer</color>\nComplete Sync khi đã Logout hoặc Login vào UserID khác: " +
            Blue(id));
        Report(onTaskEnd, false);
        return;
    }
    if (!sucess) {
        Log::Info("<color=red>UR.SyncToServer</color>\nSync To Server failed: " + Blue(id));
        Report(onTaskEnd, false);
        return;
    }
    auto& dict = URVariable::Get().dictSyncingToServer;
    // Looked up afresh, as the map may have changed during the wait. Logout clears it, and the
    // user check above does not notice a logout followed by a login of the same user; without an
    // entry the row is not marked.
    auto it = dict.find(rowUR.id);
    if (it == dict.end()) {
        Report(onTaskEnd, false);
        return;
    }
    if (it->second == syncIDWhenStartSync) {
        DatabaseAPI::SetUserResourceSynced(rowUR.id);
        it->second = -1;
        Log::Info("<color=green>UR.SyncToServer</color>\nSync Success: " + Blue(id));
    } else {
        Log::Info("<color=green>UR.SyncToServer</color>\nSync Success nhưng đã được gọi sync lần nữa: " +
                  Blue(id));
    }
    // Also true for an overtaken upload: the hook reported success, but marking the row is left to
    // the later upload.
    Report(onTaskEnd, true);
}

void SaveGame::UR::SyncToServer(int64_t id, OnTaskEnd onTaskEnd, bool forceSync) {
    if (!IsLogged()) {
        Log::Info("<color=red>UR.SyncToServer</color>\nCần login mới có thể Sync!");
        return Report(onTaskEnd, false);
    }
    if (!URVariable::Get().methodSyncToServer) {
        Log::Info("<color=red>UR.SyncToServer</color>\nChưa Set Method SyncToServer!");
        return Report(onTaskEnd, false);
    }
    // Deleted rows are read too, so that a deletion can also reach the server.
    auto row = CreateItemUR(DatabaseAPI::GetItemURIncludeDeleted(id));
    if (!row) {
        Log::Info("<color=red>UR.SyncToServer</color>\nKhông có UserResource để đồng bộ: <color>" +
                  std::to_string(id) + "</color>");
        return Report(onTaskEnd, false);
    }
    if (forceSync || row->syncStatus == SyncStatus::NotSync) {
        CoreSyncToServer(DatabaseAPI::UserID(), std::move(*row), std::move(onTaskEnd));
        return;
    }
    Log::Info("<color=green>UR.SyncToServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: " +
              Blue(row->ToString()));
    Report(onTaskEnd, true);
}

void SaveGame::UR::SyncAllToServer(OnTasksEnd onTaskEnd, bool forceSync) {
    if (!IsLogged()) {
        Log::Info("<color=red>UR.SyncAllToServer</color>\nCần login mới có thể Sync!");
        return;
    }
    if (!URVariable::Get().methodSyncToServer) {
        Log::Info("<color=red>UR.SyncAllToServer</color>\nChưa Set Method Sync To Server!");
        return;
    }
    QueryTable rows = forceSync ? DatabaseAPI::GetAllUserResource() : DatabaseAPI::GetUserResourceNotSync();
    // Needs its own answer: Tally reports only from inside a per-item call, so with no items
    // onTaskEnd would never run.
    if (rows.Empty()) {
        Log::Info("<color=green>UR.SyncAllToServer</color>\nKhông có gì để SyncToServer");
        if (onTaskEnd) onTaskEnd(0, 0);
        return;
    }
    std::vector<RowUR> items;
    for (const QueryRow& row : rows) items.push_back(*CreateItemUR(row));
    // The uploads get copies of perItem that share one set of counts. With three rows, one of
    // which times out, onTaskEnd runs once, with (2, 1), after the third answer.
    auto perItem = Tally(static_cast<int>(items.size()), std::move(onTaskEnd));
    // Read once, so that all uploads are tied to the same user even if a completion during the
    // loop changes the login.
    std::string userID = DatabaseAPI::UserID();
    for (RowUR& item : items) CoreSyncToServer(userID, std::move(item), perItem);
}

// ---------------------------------------------------------------- fetch

platform::AsyncTask SaveGame::UR::CoreSyncFromServer(std::string userID, int64_t id, OnTaskEnd onTaskEnd) {
    auto& var = URVariable::Get();
    auto operation = var.methodSyncFromServer(id);
    if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
        Log::Info("<color=red>UR.SyncFromServer</color>\nSync Timeout: " + Blue(std::to_string(id)));
        Report(onTaskEnd, false);
        co_return;
    }
    const std::optional<RowUR>& fetched = operation.Result();
    if (!fetched) {
        Log::Info("<color=red>UR.SyncFromServer</color>\nItemUR Null: " + Blue(std::to_string(id)));
        Report(onTaskEnd, false);
        co_return;
    }
    std::string fetchedID = std::to_string(fetched->id);
    // Without this check a row fetched for one user would be written into the data of the user
    // logged in now.
    if (DatabaseAPI::UserID() != userID) {
        Log::Info(
            "<color=red>UR.SyncFromServer</color>\nComplete Sync From Server khi đã Logout hoặc Login vào "
            "UserID khác: " +
            Blue(fetchedID));
        Report(onTaskEnd, false);
        co_return;
    }
    // Written over the stored row of its id (deleted rows included), or inserted under a new id.
    bool changed = CommitIncludeDeleted(*fetched) || Insert(*fetched);
    if (changed)
        Log::Info("<color=green>UR.SyncFromServer</color>\nSync sucess: " + Blue(fetchedID));
    else
        Log::Info("<color=green>UR.SyncFromServer</color>\nSync Failed: " + Blue(fetchedID));
    Report(onTaskEnd, changed);
}

void SaveGame::UR::SyncFromServer(int64_t id, OnTaskEnd onTaskEnd, bool forceSync) {
    if (!IsLogged()) {
        Log::Info("<color=red>UR.SyncFromServer</color>\nCần login mới có thể SyncFromServer");
        return Report(onTaskEnd, false);
    }
    if (!URVariable::Get().methodSyncFromServer) {
        Log::Info("<color=red>UR.SyncFromServer</color>\nChưa Set Method Sync From Server!");
        return Report(onTaskEnd, false);
    }
    // Unforced, only a row marked NotSync is fetched, and the server's copy then replaces its
    // local changes. A row marked Synced is not compared with the server; forceSync is needed to
    // pick up a change made there.
    if (forceSync || DatabaseAPI::GetSyncStatusUserResource(id) == SyncStatus::NotSync) {
        CoreSyncFromServer(DatabaseAPI::UserID(), id, std::move(onTaskEnd));
        return;
    }
    Log::Info("<color=green>UR.SyncFromServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ nữa: " +
              Blue(std::to_string(id)));
    Report(onTaskEnd, true);
}

platform::AsyncTask SaveGame::UR::CoreSyncAllFromServer(std::string userID, OnTaskEnd onTaskEnd) {
    auto& var = URVariable::Get();
    auto operation = var.methodSyncAllFromServer();
    if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
        Log::Info("<color=red>UR.SyncAllFromServer</color>\nSync Timeout!");
        Report(onTaskEnd, false);
        co_return;
    }
    const auto& dictData = operation.Result();
    // Null leaves the local table alone; a result that is present but empty passes this test and
    // goes on to the database.
    if (!dictData) {
        Log::Info("<color=red>UR.SyncAllFromServer</color>\nDictData Null!");
        Report(onTaskEnd, false);
        co_return;
    }
    if (DatabaseAPI::UserID() != userID) {
        Log::Info(
            "<color=red>UR.SyncAllFromServer\nComplete Sync All From Server khi đã Logout hoặc Login vào "
            "UserID "
            "khác!</color>");
        Report(onTaskEnd, false);
        co_return;
    }
    DatabaseAPI::SyncAllUserResourceFromServer(*dictData);
    Log::Info("<color=green>UR.SyncAllFromServer: Sync Sucess!</color>");
    Report(onTaskEnd, true);
}

// Takes no forceSync because no sync mark is consulted: a call that passes both checks asks the
// server for the table.
void SaveGame::UR::SyncAllFromServer(OnTaskEnd onTaskEnd) {
    if (!IsLogged()) {
        Log::Info("<color=red>UR.SyncAllFromServer</color>\nCần login mới có thể SyncAllFromServer!");
        return Report(onTaskEnd, false);
    }
    if (!URVariable::Get().methodSyncAllFromServer) {
        Log::Info("<color=red>UR.SyncAllFromServer</color>\nChưa Set Method SyncAllFromServer!");
        return Report(onTaskEnd, false);
    }
    CoreSyncAllFromServer(DatabaseAPI::UserID(), std::move(onTaskEnd));
}

}  // namespace Kovalt::SaveGame
