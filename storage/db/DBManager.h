#pragma once
// One connection to one encrypted database file named by a short database name ("GameData",
// "Language"), the set-up of that file from its packaged copy, and the registry of the open
// connections of every file. The file of a name is `Database/<name>.db` under the persistent data
// folder; its packaged copy is the raw-bytes resource `Database/<name>`, keyed with the build's
// template password and re-keyed to the per-install password when it is copied.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "storage/db/SQLiteConnection.h"

namespace Kovalt {

class DBManager {
public:
    // Registry of the open managers per normalised file path, in the order they were added. It lives in
    // the world's registry, so a new world starts with none.
    struct Registry {
        Registry() = default;
        ~Registry();
        Registry(const Registry&) = delete;
        Registry& operator=(const Registry&) = delete;
        std::map<std::string, std::vector<DBManager*>> m_dictDBManager;
    };

    static const std::string m_extension;           // ".db"
    static const std::string m_rootResourceFolder;  // "Database"

    // Sets the file up when it is missing, then opens it; every failure propagates.
    DBManager(std::string dbName, const std::string& password);
    ~DBManager();
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    // ---- static operations ----
    // The persistent data folder joined with "Database".
    static std::string m_rootFolder();
    static std::string GetDBLocation(const std::string& dbName);
    static std::string GetDBResourceLocation(const std::string& dbName);
    // Replaces the file by the name's packaged copy (or the given bytes), re-keyed to the password.
    // Managers open on the file are closed meanwhile and reopened on the fresh copy afterwards.
    static void SetupDB(const std::string& dbName, const std::string& password);
    static void SetupDB(const std::string& dbName, const std::vector<uint8_t>& bytes,
                        const std::string& password);
    static std::optional<std::vector<DBManager*>> CloseConnectionTemporarily(const std::string& dbName);
    static void ReopenClosedConnectionsTemporarily(const std::string& dbName,
                                                   const std::optional<std::vector<DBManager*>>& managers,
                                                   const std::string& password);
    static void CloseAllConnection(const std::string& dbName);
    static void CloseAllConnection();
    static void DeleteDB(const std::string& dbName);
    // A new open manager, or none (logged) when anything fails.
    static std::unique_ptr<DBManager> CreateDBManager(const std::string& dbName, const std::string& password);
    static Registry& GetRegistry();

    // ---- instance operations ----
    const std::string& DBName() const { return m_dbName; }
    bool IsConnection() const { return m_sqlCon.IsOpen(); }
    std::string GetDBLocation() const { return GetDBLocation(m_dbName); }
    void OpenConnection(const std::string& password);
    void CloseConnection();
    void ReOpenConnection(const std::string& password);

    int64_t GetVersion() { return m_sqlCon.GetVersion(); }
    QueryTable GetData(const std::string& query, const DBArgs& args = {}) {
        return m_sqlCon.GetData(query, args);
    }
    std::optional<QueryRow> GetFirstRow(const std::string& query, const DBArgs& args = {}) {
        return m_sqlCon.GetFirstRow(query, args);
    }
    // First cell of the first row; no value when there is no row or the cell is NULL.
    CellValue GetObject(const std::string& query, const DBArgs& args = {}) {
        return m_sqlCon.GetObject(query, args);
    }
    // Typed single values: int64_t (the cell must be INTEGER), float (REAL), std::string (TEXT; gives
    // std::optional<std::string>, none for no row or NULL).
    template <class T>
    auto GetObject(const std::string& query, const DBArgs& args = {});
    int SetData(const std::string& query, const DBArgs& args = {}) { return m_sqlCon.SetData(query, args); }

private:
    static const std::string& m_passwordToSetup();
    void Register();
    void Unregister();
    // Opens the connection without reading the file.
    void Connect(const std::string& password);

    std::string m_dbName;
    SQLiteConnection m_sqlCon;
    Registry* registeredIn_ = nullptr;
};

template <class T>
auto DBManager::GetObject(const std::string& query, const DBArgs& args) {
    if constexpr (std::is_same_v<T, int64_t>)
        return m_sqlCon.GetInt64(query, args);
    else if constexpr (std::is_same_v<T, float>)
        return m_sqlCon.GetFloat(query, args);
    else {
        static_assert(std::is_same_v<T, std::string>, "GetObject reads int64_t, float or std::string");
        return m_sqlCon.GetText(query, args);
    }
}

}  // namespace Kovalt
