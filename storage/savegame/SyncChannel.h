#pragma once
// The save game's server sync, written once for both of its tables: documents found by relative
// path (`UD`) and resource rows found by id (`UR`). The flow is the same for both: the upload
// counter per key, so that of two overlapping uploads only the later marks the key synced; the
// time-out race of every hook call; the refusal of a completion that comes after a logout or a
// login of another user; the tally of an operation on several items. A channel's traits say what
// differs: the key and the stored item, the hooks' arguments, how a key is marked and a fetched
// copy stored, and the log texts.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Async.h"
#include "storage/savegame/DatabaseAPI.h"
#include "storage/savegame/SaveGame.h"
#include "storage/savegame/SyncStatus.h"

namespace Kovalt::SaveGame::detail {

// Completes with 0 when the hook's operation finishes first, 1 when the time-out does.
template <class T>
platform::Async<int> RaceTimeout(const platform::Async<T>& operation, int timeoutMilliseconds) {
    auto& async = platform::World::Current().Service<platform::AsyncService>();
    return platform::FirstOf(operation, async.Delay(timeoutMilliseconds));
}

inline void Report(const std::function<void(bool)>& onTaskEnd, bool result) {
    if (onTaskEnd) onTaskEnd(result);
}

// Counts the per-item results and reports (successes, failures) once every item has answered.
inline std::function<void(bool)> Tally(int total, std::function<void(int, int)> onTaskEnd) {
    struct Counts {
        int successes = 0, failures = 0, total = 0;
        std::function<void(int, int)> onTaskEnd;
    };
    auto counts = std::make_shared<Counts>();
    counts->total = total;
    counts->onTaskEnd = std::move(onTaskEnd);
    return [counts](bool ok) {
        ok ? ++counts->successes : ++counts->failures;
        if (counts->successes + counts->failures == counts->total && counts->onTaskEnd)
            counts->onTaskEnd(counts->successes, counts->failures);
    };
}

inline std::string Blue(const std::string& s) {
    return "<color=blue>" + s + "</color>";
}

// What a channel logs, each text as it stands in the log; where a key follows, it is appended.
struct SyncTexts {
    // one upload
    const char* uploadNotLogged;
    const char* noUploadHook;
    const char* uploadMissing;
    const char* uploadAlreadySynced;
    const char* uploadTimeout;
    const char* uploadAfterLogout;
    const char* uploadFailed;
    const char* uploadDone;
    const char* uploadSuperseded;  // done, but a later upload of the key is on its way
    // every unsynced item
    const char* uploadAllNotLogged;
    const char* noUploadAllHook;
    const char* nothingToUpload;
    // one fetch
    const char* fetchNotLogged;
    const char* noFetchHook;
    const char* fetchAlreadySynced;
    const char* fetchTimeout;
    const char* fetchEmpty;  // the server sent nothing to store
    const char* fetchAfterLogout;
    const char* fetchDone;
    const char* fetchNotStored;
    // the whole table
    const char* fetchAllNotLogged;
    const char* noFetchAllHook;
    const char* fetchAllTimeout;
    const char* fetchAllEmpty;
    const char* fetchAllAfterLogout;
    const char* fetchAllDone;
};

// The texts of a fetch of several named keys.
struct SyncMultiTexts {
    const char* notLogged;
    const char* noHook;
    const char* emptyList;
    const char* alreadySynced;
};

template <class Channel>
class SyncFlow {
public:
    using Variable = typename Channel::Variable;
    using Key = typename Channel::Key;
    using Item = typename Channel::Item;
    using OnTaskEnd = SaveGame::OnTaskEnd;
    using OnTasksEnd = SaveGame::OnTasksEnd;

    static Variable& State() { return platform::World::Current().Service<Variable>(); }

    static void Logout() {
        auto& v = State();
        v.methodSyncToServer = nullptr;
        v.methodSyncFromServer = nullptr;
        v.methodSyncAllFromServer = nullptr;
        v.dictSyncingToServer.clear();
    }

    static void SetSyncTimeout(int syncTimeout) {
        if (syncTimeout < 0) {
            platform::Log::Info("<color=red>Sync Timeout không thể âm</color>");
            return;
        }
        State().syncTimeout = syncTimeout;
    }

    // ---- upload ----

    static void SyncToServer(const Key& key, OnTaskEnd onTaskEnd, bool forceSync) {
        if (!SaveGame::IsLogged()) return Refuse(kTexts.uploadNotLogged, onTaskEnd);
        if (!State().methodSyncToServer) return Refuse(kTexts.noUploadHook, onTaskEnd);
        std::optional<Item> item = Channel::Stored(key);
        if (!item) return Refuse(kTexts.uploadMissing + Channel::ShownMissing(key), onTaskEnd);
        if (forceSync || Channel::StatusOf(*item) == SyncStatus::NotSync) {
            Upload(DatabaseAPI::UserID(), std::move(*item), std::move(onTaskEnd));
            return;
        }
        platform::Log::Info(kTexts.uploadAlreadySynced + Channel::ShownItem(*item));
        Report(onTaskEnd, true);
    }

    static void SyncAllToServer(OnTasksEnd onTaskEnd, bool forceSync) {
        if (!SaveGame::IsLogged()) return platform::Log::Info(kTexts.uploadAllNotLogged);
        if (!State().methodSyncToServer) return platform::Log::Info(kTexts.noUploadAllHook);
        QueryTable rows = Channel::RowsToUpload(forceSync);
        if (rows.Empty()) {
            platform::Log::Info(kTexts.nothingToUpload);
            if (onTaskEnd) onTaskEnd(0, 0);
            return;
        }
        std::vector<Item> items;  // every row read before the first upload starts
        for (const QueryRow& row : rows) items.push_back(Channel::ItemOf(row));
        auto perItem = Tally(static_cast<int>(items.size()), std::move(onTaskEnd));
        std::string userID = DatabaseAPI::UserID();
        for (Item& item : items) Upload(userID, std::move(item), perItem);
    }

    // ---- fetch ----

    static void SyncFromServer(const Key& key, OnTaskEnd onTaskEnd, bool forceSync) {
        if (!SaveGame::IsLogged()) return Refuse(kTexts.fetchNotLogged, onTaskEnd);
        if (!State().methodSyncFromServer) return Refuse(kTexts.noFetchHook, onTaskEnd);
        if (forceSync || Channel::StoredStatus(key) == SyncStatus::NotSync) {
            Fetch(DatabaseAPI::UserID(), key, std::move(onTaskEnd));
            return;
        }
        platform::Log::Info(kTexts.fetchAlreadySynced + Channel::Shown(key));
        Report(onTaskEnd, true);
    }

    // Keys already synced count as done unless forced.
    static void SyncMultiFromServer(const std::optional<std::vector<Key>>& keys, OnTasksEnd onTaskEnd,
                                    bool forceSync) {
        const SyncMultiTexts& texts = Channel::kMultiTexts;
        if (!SaveGame::IsLogged()) return platform::Log::Info(texts.notLogged);
        if (!State().methodSyncFromServer) return platform::Log::Info(texts.noHook);
        if (!keys || keys->empty()) {
            platform::Log::Info(texts.emptyList);
            if (onTaskEnd) onTaskEnd(0, 0);
            return;
        }
        auto perItem = Tally(static_cast<int>(keys->size()), std::move(onTaskEnd));
        std::string userID = DatabaseAPI::UserID();
        for (const Key& key : *keys) {
            if (!forceSync && Channel::StoredStatus(key) == SyncStatus::Synced) {
                platform::Log::Info(texts.alreadySynced + Channel::Shown(key));
                perItem(true);
                continue;
            }
            Fetch(userID, key, perItem);
        }
    }

    static void SyncAllFromServer(OnTaskEnd onTaskEnd) {
        if (!SaveGame::IsLogged()) return Refuse(kTexts.fetchAllNotLogged, onTaskEnd);
        if (!State().methodSyncAllFromServer) return Refuse(kTexts.noFetchAllHook, onTaskEnd);
        FetchAll(DatabaseAPI::UserID(), std::move(onTaskEnd));
    }

private:
    static constexpr const SyncTexts& kTexts = Channel::kTexts;

    static void Refuse(std::string_view text, const OnTaskEnd& onTaskEnd) {
        platform::Log::Info(text);
        Report(onTaskEnd, false);
    }

    static platform::AsyncTask Upload(std::string userID, Item item, OnTaskEnd onTaskEnd) {
        auto& var = State();
        if (!var.methodSyncToServer) {  // removed by a completion that ran meanwhile
            Refuse(kTexts.noUploadHook, onTaskEnd);
            co_return;
        }
        const Key key = Channel::KeyOf(item);
        int syncID = 0;
        if (auto it = var.dictSyncingToServer.find(key); it != var.dictSyncingToServer.end())
            syncID = ++it->second;
        else
            var.dictSyncingToServer[key] = 0;
        auto operation = Channel::CallUpload(var, item);
        if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
            Refuse(kTexts.uploadTimeout + Channel::Shown(key), onTaskEnd);
            co_return;
        }
        bool sucess = operation.Result();  // a failed hook operation goes to the error log
        CompleteUpload(userID, key, syncID, sucess, onTaskEnd);
    }

    static void CompleteUpload(const std::string& userIDWhenStartSync, const Key& key,
                               int syncIDWhenStartSync, bool sucess, const OnTaskEnd& onTaskEnd) {
        if (DatabaseAPI::UserID() != userIDWhenStartSync)
            return Refuse(kTexts.uploadAfterLogout + Channel::Shown(key), onTaskEnd);
        if (!sucess) return Refuse(kTexts.uploadFailed + Channel::Shown(key), onTaskEnd);
        auto& dict = State().dictSyncingToServer;
        auto it = dict.find(key);
        if (it == dict.end()) {  // saved locally since the upload started
            Report(onTaskEnd, false);
            return;
        }
        if (it->second == syncIDWhenStartSync) {
            Channel::MarkSynced(key);
            it->second = -1;
            platform::Log::Info(kTexts.uploadDone + Channel::Shown(key));
        } else {
            platform::Log::Info(kTexts.uploadSuperseded + Channel::Shown(key));
        }
        Report(onTaskEnd, true);
    }

    static platform::AsyncTask Fetch(std::string userID, Key key, OnTaskEnd onTaskEnd) {
        auto& var = State();
        if (!var.methodSyncFromServer) {  // removed by a completion that ran meanwhile
            Refuse(kTexts.noFetchHook, onTaskEnd);
            co_return;
        }
        auto operation = var.methodSyncFromServer(key);
        if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
            Refuse(kTexts.fetchTimeout + Channel::Shown(key), onTaskEnd);
            co_return;
        }
        const auto& fetched = operation.Result();
        if (!Channel::HasContent(fetched)) {
            Refuse(kTexts.fetchEmpty + Channel::Shown(key), onTaskEnd);
            co_return;
        }
        const std::string shown = Channel::ShownFetched(key, fetched);
        if (DatabaseAPI::UserID() != userID) {
            Refuse(kTexts.fetchAfterLogout + shown, onTaskEnd);
            co_return;
        }
        const bool stored = Channel::StoreFetched(key, fetched);
        platform::Log::Info((stored ? kTexts.fetchDone : kTexts.fetchNotStored) + shown);
        Report(onTaskEnd, stored);
    }

    static platform::AsyncTask FetchAll(std::string userID, OnTaskEnd onTaskEnd) {
        auto& var = State();
        auto operation = var.methodSyncAllFromServer();
        if (co_await RaceTimeout(operation, var.syncTimeout) == 1) {
            Refuse(kTexts.fetchAllTimeout, onTaskEnd);
            co_return;
        }
        const auto& dictData = operation.Result();
        if (!dictData) {
            Refuse(kTexts.fetchAllEmpty, onTaskEnd);
            co_return;
        }
        if (DatabaseAPI::UserID() != userID) {
            Refuse(kTexts.fetchAllAfterLogout, onTaskEnd);
            co_return;
        }
        Channel::StoreAll(*dictData);
        platform::Log::Info(kTexts.fetchAllDone);
        Report(onTaskEnd, true);
    }
};

}  // namespace Kovalt::SaveGame::detail
