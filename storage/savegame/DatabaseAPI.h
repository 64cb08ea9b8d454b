#pragma once
// The save game's SQL layer: the one connection of the logged-in user and every statement on the
// tables `UserData` (one JSON document per relative path) and `UserResource` (resource rows). The file
// of a user id is `UserData/<id>.db` under the persistent data folder, created from the packaged
// template "Kovalt/SaveGame/UserData".

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "storage/db/SQLiteConnection.h"
#include "storage/savegame/RowUR.h"
#include "storage/savegame/SyncStatus.h"

namespace Kovalt::SaveGame {

class DatabaseAPI {
public:
    static const std::string m_extension;   // ".db"
    static const std::string m_resourceDB;  // "Kovalt/SaveGame/UserData"

    // The persistent data folder joined with "UserData".
    static std::string m_rootFolder();
    static std::string GetDBLocation(const std::string& userID);

    // Logs the lower-cased id in with the password, setting its file up from the template when it is
    // missing. A file that definitely cannot be read (another password, damaged, foreign, or without
    // its two tables) is moved aside with its companions and a fresh save is started; busy and I/O
    // errors fail the login and leave the file alone.
    static bool Login(const std::string& userID, const std::string& password);
    static void Logout();
    // Deletes the save of the id exactly as written (not lower-cased).
    static bool DeleteDB(const std::string& userID);
    static bool IsLogged();
    static const std::string& UserID();
    // The save connection, or none while logged out.
    static SQLiteConnection* Connection();

    static int64_t GetVersion();

    // ---- UserData ----
    static void SaveUserData(const std::string& relativePath, const std::string& json, SyncStatus syncStatus);
    static std::optional<std::string> LoadUserData(const std::string& relativePath);
    static QueryTable GetUserDataNotSync();
    static QueryTable GetAllUserData();
    static std::optional<QueryRow> GetRowUserData(const std::string& relativePath);
    static SyncStatus GetSyncStatusUserData(const std::string& relativePath);
    static void SetUserDataSynced(const std::string& relativePath);
    static int SyncAllUserDataFromServer(const std::map<std::string, std::string>& dictData);
    // Keeps a document that no longer parses, with its path and the time, before a default replaces it.
    static void BackupUserData(const std::string& relativePath, const std::string& json);

    // ---- UserResource ----
    static int InsertItemUR(const std::string& package, const std::string& resourceID, float amount,
                            const std::string& dataJson, const std::string& flags, SyncStatus syncStatus);
    static int UpdateItemUR(int64_t id, const std::string& package, const std::string& resourceID,
                            float amount, const std::string& dataJson, const std::string& flags,
                            SyncStatus syncStatus);
    static int UpdateItemURIncludeDeleted(int64_t id, const std::string& package,
                                          const std::string& resourceID, float amount,
                                          const std::string& dataJson, const std::string& flags,
                                          SyncStatus syncStatus);
    static int DeleteItemUR(int64_t id);
    static std::optional<QueryRow> GetItemUR(const std::string& qr, const DBArgs& args);
    static QueryTable GetsItemUR(const std::string& qr, const DBArgs& args);
    static void SetUserResourceSynced(int64_t id);
    static std::optional<QueryRow> GetItemURIncludeDeleted(int64_t id);
    static QueryTable GetUserResourceNotSync();
    static QueryTable GetAllUserResource();
    static SyncStatus GetSyncStatusUserResource(int64_t id);
    static int SyncAllUserResourceFromServer(const std::map<int64_t, RowUR>& dictData);

    // The sync mark a `sync_status` cell holds; NULL reads as NotSync.
    static SyncStatus ReadSyncStatus(const CellValue& cell);

private:
    struct State {
        std::string m_userID;
        bool m_isLogged = false;
        SQLiteConnection m_sqlCon;
    };
    static State& GetState();
    static SQLiteConnection& Con();
    static const std::string& m_passwordToSetup();
    static void SetupDB(const std::string& path, const std::string& password);
    // Opens the save on the connection; the reason when the file definitely cannot be read as a save
    // (nothing is open then). Busy and I/O errors throw.
    static std::optional<std::string> OpenSave(SQLiteConnection& con, const std::string& path,
                                               const std::string& password);
    // The save's first read (version and tables): the reason when the file definitely cannot be read
    // as a save; busy and I/O errors throw.
    static std::optional<std::string> FirstRead(SQLiteConnection& con);
    // Runs the statements inside one transaction, rolled back when any of them fails.
    template <class F>
    static int InTransaction(F&& statements);
};

}  // namespace Kovalt::SaveGame
