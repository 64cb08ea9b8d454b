/*
 * Opens, closes and replaces database files, while a registry fetched from the current world
 * records which managers have a file open. A manager is listed once its connection opens and taken
 * out when it closes, so operations on a database name can reach its open managers. Setting up a
 * file relies on this: it closes the listed managers, installs the new copy and reopens the same
 * managers. The registry holds plain pointers and owns no manager, so a manager remembers where it
 * is listed and removes itself on destruction.
 */
#include "storage/db/DBManager.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Paths.h"
#include "storage/db/DatabaseFile.h"
#include "storage/security/BuildSecrets.h"

namespace Kovalt {

using platform::Log;

const std::string DBManager::m_extension = ".db";
const std::string DBManager::m_rootResourceFolder = "Database";

// Managers can outlive the world. Clearing their back pointer keeps their own destructor from
// reaching into a registry that is gone.
DBManager::Registry::~Registry() {
    for (auto& [path, managers] : m_dictDBManager)
        for (DBManager* m : managers) {
            m->m_sqlCon.Close();
            m->registeredIn_ = nullptr;
        }
}

DBManager::Registry& DBManager::GetRegistry() {
    return platform::World::Current().Service<Registry>();
}

const std::string& DBManager::m_passwordToSetup() {
    return BuildSecrets::TemplatePassword();
}

std::string DBManager::m_rootFolder() {
    return platform::Paths::Join(platform::World::Current().DataFolder(), "Database");
}

std::string DBManager::GetDBLocation(const std::string& dbName) {
    return platform::Paths::Join(m_rootFolder(), dbName + m_extension);
}

std::string DBManager::GetDBResourceLocation(const std::string& dbName) {
    return platform::Paths::Join(m_rootResourceFolder, dbName);
}

DBManager::DBManager(std::string dbName, const std::string& password) : m_dbName(std::move(dbName)) {
    // This manager is not listed yet, so the set-up does not try to close or reopen it.
    if (!std::filesystem::exists(GetDBLocation(m_dbName))) SetupDB(m_dbName, password);
    // If this throws, the destructor does not run; no stale pointer remains because OpenConnection
    // registers as its last step.
    OpenConnection(password);
}

DBManager::~DBManager() {
    Unregister();
}

void DBManager::Connect(const std::string& password) {
    m_sqlCon.Open(GetDBLocation(), password);
}

void DBManager::Register() {
    Registry& reg = GetRegistry();
    auto& list = reg.m_dictDBManager[GetDBLocation()];
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    registeredIn_ = &reg;
}

// Works on the remembered registry, not the current world's, which may be another one by now.
// Calling it on an unlisted manager does nothing.
void DBManager::Unregister() {
    if (!registeredIn_) return;
    for (auto& [path, list] : registeredIn_->m_dictDBManager) std::erase(list, this);
    registeredIn_ = nullptr;
}

void DBManager::OpenConnection(const std::string& password) {
    // An open manager returns here before the password is looked at, so this call cannot switch to
    // another key.
    if (m_sqlCon.IsOpen()) {
        Log::Info("<color=green>Kết nối đã mở rồi!</color>");
        return;
    }
    Connect(password);
    try {
        GetVersion();  // the read that fails when the password is not the file's key
    } catch (...) {
        // Closed again before the error leaves, so a failed open ends closed and unlisted.
        m_sqlCon.Close();
        throw;
    }
    Register();
}

void DBManager::CloseConnection() {
    if (!m_sqlCon.IsOpen()) {
        Log::Info("<color=green>Kết nối đã đóng rồi!</color>");
        return;
    }
    m_sqlCon.Close();
    // The emptied list stays registered under the file.
    Unregister();
}

// Closes an open connection and connects again; an error while closing is logged and does not stop
// the reopen. Unlike OpenConnection it does not read the version, so success here does not prove
// that the password fits the file.
void DBManager::ReOpenConnection(const std::string& password) {
    if (m_sqlCon.IsOpen()) {
        try {
            m_sqlCon.Close();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    // Listed exactly while open: a reopen that fails leaves the manager closed and unlisted.
    try {
        Connect(password);
    } catch (...) {
        Unregister();
        throw;
    }
    Registry& reg = GetRegistry();
    auto& list = reg.m_dictDBManager[GetDBLocation()];
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        Log::Info("Thêm mới ở ReOpenConnection");
        list.push_back(this);
    }
    registeredIn_ = &reg;
}

// Hands the closed managers to the caller for a later reopen. No value means the file has no
// registry entry; an entry whose managers have all left gives an empty vector instead.
std::optional<std::vector<DBManager*>> DBManager::CloseConnectionTemporarily(const std::string& dbName) {
    Registry& reg = GetRegistry();
    auto it = reg.m_dictDBManager.find(GetDBLocation(dbName));
    if (it == reg.m_dictDBManager.end()) return std::nullopt;
    // Moved out first, because the erase destroys the list held in the entry.
    std::vector<DBManager*> managers = std::move(it->second);
    reg.m_dictDBManager.erase(it);
    for (DBManager* m : managers) {
        m->m_sqlCon.Close();
        m->registeredIn_ = nullptr;
    }
    return managers;
}

// The managers are used through plain pointers, so they must still be alive when this runs.
void DBManager::ReopenClosedConnectionsTemporarily(const std::string& dbName,
                                                   const std::optional<std::vector<DBManager*>>& managers,
                                                   const std::string& password) {
    if (!managers) return;
    Registry& reg = GetRegistry();
    // Creates the entry anew, since closing temporarily erased it.
    auto& list = reg.m_dictDBManager[GetDBLocation(dbName)];
    // Each manager is listed once it is open again; one that fails stays closed and unlisted, and the
    // first failure is reported after the others had their turn.
    std::exception_ptr failure;
    for (DBManager* m : *managers) {
        try {
            m->Connect(password);
        } catch (...) {
            if (!failure) failure = std::current_exception();
            continue;
        }
        if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
        m->registeredIn_ = &reg;
    }
    if (failure) std::rethrow_exception(failure);
}

void DBManager::CloseAllConnection(const std::string& dbName) {
    Registry& reg = GetRegistry();
    auto it = reg.m_dictDBManager.find(GetDBLocation(dbName));
    if (it == reg.m_dictDBManager.end()) return;
    for (DBManager* m : it->second) {
        if (m->m_sqlCon.IsOpen()) m->m_sqlCon.Close();
        m->registeredIn_ = nullptr;
    }
    reg.m_dictDBManager.erase(it);
}

void DBManager::CloseAllConnection() {
    Registry& reg = GetRegistry();
    for (auto& [path, managers] : reg.m_dictDBManager)
        for (DBManager* m : managers) {
            m->m_sqlCon.Close();
            // Reset directly: Unregister would erase from the very list this loop is walking.
            m->registeredIn_ = nullptr;
        }
    reg.m_dictDBManager.clear();
}

void DBManager::SetupDB(const std::string& dbName, const std::string& password) {
    std::string resource = GetDBResourceLocation(dbName);
    // Loaded before any connection is closed, so a missing resource fails while the open managers
    // keep working.
    auto bytes = platform::World::Current().GetResources().LoadBytes(resource);
    if (!bytes) throw std::runtime_error("Packaged database not found: " + resource);
    SetupDB(dbName, *bytes, password);
}

void DBManager::SetupDB(const std::string& dbName, const std::vector<uint8_t>& bytes,
                        const std::string& password) {
    // Install renames a new file over the old one; a connection left open would go on using the
    // replaced file.
    auto kept = CloseConnectionTemporarily(dbName);
    // On a failure the kept managers stay closed and unregistered; the old file is left as it was.
    DatabaseFile::Install(GetDBLocation(dbName), bytes, m_passwordToSetup(), password);
    ReopenClosedConnectionsTemporarily(dbName, kept, password);
}

void DBManager::DeleteDB(const std::string& dbName) {
    // Closed before the removal, as an open connection would keep the unlinked file in use. The
    // managers stay alive and can be opened again later.
    CloseAllConnection(dbName);
    if (!DatabaseFile::Remove(GetDBLocation(dbName))) Log::Info("File không tồn tại để delete!");
}

// Turns exceptions derived from std::exception into a null result, so callers must check the
// pointer before using it.
std::unique_ptr<DBManager> DBManager::CreateDBManager(const std::string& dbName,
                                                      const std::string& password) {
    try {
        return std::make_unique<DBManager>(dbName, password);
    } catch (const std::exception& e) {
        Log::Error(std::string("Create DBManager Failed!\n") + e.what());
        return nullptr;
    }
}

}  // namespace Kovalt
