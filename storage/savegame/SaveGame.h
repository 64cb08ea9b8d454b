#pragma once
// The save-game store of one logged-in user: `UD` keeps one JSON document per relative path, `UR`
// keeps resource rows found by id, by package prefix and resource id, or by package prefix, optionally
// filtered by a flag word. Both can mirror their table on a server through optional hooks that an
// embedding application installs after login (the game installs none); every hook call races a
// time-out on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Async.h"
#include "storage/db/QueryTable.h"
#include "storage/savegame/DatabaseAPI.h"
#include "storage/savegame/Json.h"
#include "storage/savegame/RowUR.h"
#include "storage/savegame/SyncStatus.h"

namespace Kovalt::SaveGame {

class SaveGame {
public:
    static bool Login(const std::string& userID, const std::string& password);
    // Logs out, then removes the sync hooks and empties the upload counters.
    static void Logout();
    static bool IsLogged();
    static bool CheckLogin();
    // Logs out whoever is logged in, then deletes the save file of the id as written.
    static bool DeleteSaveGame(const std::string& userID);

    using OnTaskEnd = std::function<void(bool)>;
    using OnTasksEnd = std::function<void(int successes, int failures)>;

    // Sync state of documents; lives in the world's registry.
    struct UDVariable {
        using SyncToServer =
            std::function<platform::Async<bool>(const std::string& relativePath, const std::string& json)>;
        using SyncFromServer = std::function<platform::Async<std::string>(const std::string& relativePath)>;
        using SyncAllFromServer =
            std::function<platform::Async<std::optional<std::map<std::string, std::string>>>()>;

        SyncToServer methodSyncToServer;
        std::map<std::string, int>
            dictSyncingToServer;  // upload counter per path, -1 after a completed upload
        SyncFromServer methodSyncFromServer;
        SyncAllFromServer methodSyncAllFromServer;
        int syncTimeout = 6000;  // milliseconds

        static UDVariable& Get();
        static void Logout();
    };

    // Sync state of resource rows; lives in the world's registry.
    struct URVariable {
        using SyncToServer = std::function<platform::Async<bool>(const RowUR& row)>;
        using SyncFromServer = std::function<platform::Async<std::optional<RowUR>>(int64_t id)>;
        using SyncAllFromServer = std::function<platform::Async<std::optional<std::map<int64_t, RowUR>>>()>;

        SyncToServer methodSyncToServer;
        std::map<int64_t, int> dictSyncingToServer;
        SyncFromServer methodSyncFromServer;
        SyncAllFromServer methodSyncAllFromServer;
        int syncTimeout = 6000;

        static URVariable& Get();
        static void Logout();
    };

    class UD {
    public:
        // Stores the object as the path's JSON document, marked NotSync.
        template <class T>
        static void Save(const std::string& relativePath, const T& obj) {
            SaveJson(relativePath, Json::Write(obj));
        }
        static void SaveJson(const std::string& relativePath, const std::string& json);

        // The path's document read as T; when there is none, the callback's default data, stored and
        // returned. A stored document that no longer parses is kept in a backup first. None while
        // logged out, without a callback, or when the document cannot be read at all.
        template <class T>
        static std::optional<T> Load(const std::string& relativePath,
                                     const std::function<T()>& CreateDefaultData);
        template <class T>
        static std::optional<T> CreateAndSaveDefaultData(const std::string& relativePath,
                                                         const std::function<T()>& createDefaultData);

        // ---- server sync ----
        static void SetSyncTimeout(int syncTimeout);
        static void SetMethodSyncToServer(UDVariable::SyncToServer methodSyncToServer);
        static void SetMethodSyncFromServer(UDVariable::SyncFromServer methodSyncFromServer);
        static void SetMethodSyncAllFromServer(UDVariable::SyncAllFromServer methodSyncAllFromServer);
        static void SyncToServer(const std::string& relativePath, OnTaskEnd onTaskEnd,
                                 bool forceSync = false);
        static void SyncAllToServer(OnTasksEnd onTaskEnd, bool forceSync = false);
        static void SyncFromServer(const std::string& relativePath, OnTaskEnd onTaskEnd,
                                   bool forceSync = false);
        static void SyncMultiFromServer(
            const std::optional<std::vector<std::string>>& listRelativePathNeedSync, OnTasksEnd onTaskEnd,
            bool forceSync = false);
        static void SyncAllFromServer(OnTaskEnd onTaskEnd);

    private:
        // The stored text, or none; `readable` false when the read itself failed.
        static std::optional<std::string> ReadDocument(const std::string& relativePath, bool& readable);
        // Keeps a document that does not parse; false when even that failed.
        static bool KeepUnparsable(const std::string& relativePath, const std::string& json,
                                   const std::string& why);
    };

    // Lazy sequence of rows: each enumeration runs its query at its first step and yields fresh rows.
    class RowSequence {
    public:
        class iterator {
        public:
            using value_type = RowUR;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            RowUR operator*() const;
            iterator& operator++() {
                ++index_;
                return *this;
            }
            void operator++(int) { ++index_; }
            // Two iterators are equal at the end, or at the same row of the same enumeration.
            bool operator==(const iterator& o) const {
                return AtEnd() ? o.AtEnd() : (!o.AtEnd() && rows_ == o.rows_ && index_ == o.index_);
            }

        private:
            friend class RowSequence;
            bool AtEnd() const { return !rows_ || index_ >= rows_->RowCount(); }
            std::shared_ptr<const QueryTable> rows_;
            size_t index_ = 0;
        };

        RowSequence(std::string package, std::optional<std::string> flag, bool reverseFlagCondition)
            : package_(std::move(package)), flag_(std::move(flag)), reverse_(reverseFlagCondition) {}
        // Starts a new enumeration: checks the login and runs the query.
        iterator begin() const;
        iterator end() const { return {}; }

    private:
        std::string package_;
        std::optional<std::string> flag_;
        bool reverse_;
    };

    class UR {
    public:
        static bool Insert(const RowUR& rowUR);
        static bool Delete(int64_t id);
        static bool CommitIncludeDeleted(const RowUR& rowUR);
        static std::optional<RowUR> Get(int64_t id, const std::optional<std::string>& flag = std::nullopt,
                                        bool reverseFlagCondition = false);
        static std::optional<RowUR> Get(const std::string& package, const std::string& resourceID,
                                        const std::optional<std::string>& flag = std::nullopt,
                                        bool reverseFlagCondition = false);
        static std::optional<RowUR> GetWithPackage(const std::string& package,
                                                   const std::optional<std::string>& flag = std::nullopt,
                                                   bool reverseFlagCondition = false);
        static RowSequence GetsWithPackage(const std::string& package,
                                           const std::optional<std::string>& flag = std::nullopt,
                                           bool reverseFlagCondition = false);
        // A `UserResource` row read by position; fails on a cell of the wrong storage class.
        static std::optional<RowUR> CreateItemUR(const std::optional<QueryRow>& row);

        // The finder statement of a key ("id", "package resource", "package") and flag mode.
        static const std::string& FinderQuery(int key, const std::optional<std::string>& flag,
                                              bool reverseFlagCondition);
        static constexpr int kById = 0, kByPackageAndResource = 1, kByPackage = 2;

        // ---- server sync ----
        static void SetSyncTimeout(int syncTimeout);
        static void SetMethodSyncToServer(URVariable::SyncToServer methodSyncToServer);
        static void SetMethodSyncFromServer(URVariable::SyncFromServer methodSyncFromServer);
        static void SetMethodSyncAllFromServer(URVariable::SyncAllFromServer methodSyncAllFromServer);
        static void SyncToServer(int64_t id, OnTaskEnd onTaskEnd, bool forceSync = false);
        static void SyncAllToServer(OnTasksEnd onTaskEnd, bool forceSync = false);
        static void SyncFromServer(int64_t id, OnTaskEnd onTaskEnd, bool forceSync = false);
        static void SyncAllFromServer(OnTaskEnd onTaskEnd);
    };
};

// ---- template implementations ----

template <class T>
std::optional<T> SaveGame::UD::Load(const std::string& relativePath,
                                    const std::function<T()>& CreateDefaultData) {
    if (!IsLogged()) {
        platform::Log::Info("<color=red>Login mới có thể Load</color>");
        return std::nullopt;
    }
    bool readable = true;
    std::optional<std::string> json = ReadDocument(relativePath, readable);
    if (!readable) return std::nullopt;  // never answer a failed read by overwriting the document
    if (json && !json->empty()) {
        try {
            auto parsed = nlohmann::json::parse(*json);
            if (!parsed.is_null()) return Json::Read<T>(*json);
        } catch (const std::exception& e) {
            if (!KeepUnparsable(relativePath, *json, e.what())) return std::nullopt;
        }
    }
    return CreateAndSaveDefaultData<T>(relativePath, CreateDefaultData);
}

template <class T>
std::optional<T> SaveGame::UD::CreateAndSaveDefaultData(const std::string& relativePath,
                                                        const std::function<T()>& createDefaultData) {
    if (!createDefaultData) return std::nullopt;
    T data = createDefaultData();
    Save(relativePath, data);
    return data;
}

}  // namespace Kovalt::SaveGame
