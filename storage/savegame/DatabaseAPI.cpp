/*
 * Keeps one user's save in an encrypted SQLite file that Login opens and Logout closes. Login
 * turns the id into a path, installs the packaged template when there is no file, and sets aside a
 * file that cannot be read as a save. The data functions then share the one connection in the
 * current world's State, so a successful Login must come before them. They work on UserData,
 * documents found by path, and UserResource, items found by id; both carry a sync status, and a
 * copy from the server replaces a whole table in one transaction.
 */
#include "storage/savegame/DatabaseAPI.h"

#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <sstream>

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "storage/db/DatabaseFile.h"
#include "storage/security/BuildSecrets.h"

namespace Kovalt::SaveGame {

using platform::Log;

const std::string DatabaseAPI::m_extension = ".db";
const std::string DatabaseAPI::m_resourceDB = "Kovalt/SaveGame/UserData";

namespace {

// A user id becomes a file name: it must not reach outside the save folder.
bool NamesAFile(const std::string& userID) {
    // The length 3 is passed because the literal contains a NUL, which would otherwise end it
    // after two characters. An empty id passes this test, so callers check for that themselves.
    return userID != "." && userID != ".." &&
           userID.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The moment a file is set aside, in its name.
std::string Stamp() {
    return platform::World::Current().GetClock().Now().Format("yyyyMMdd-HHmmss");
}

std::string CellToText(const CellValue& cell) {
    // SQLite types each value rather than the column, so a document may come back as a number or
    // bytes; each is turned into text, and NULL into the empty text.
    switch (cell.Type()) {
        case CellType::Text:
            return cell.AsText();
        case CellType::Integer:
            return std::to_string(cell.AsInt64());
        case CellType::Real: {
            std::ostringstream out;
            out << cell.AsFloat();
            return out.str();
        }
        case CellType::Blob:
            return std::string(cell.AsBytes().begin(), cell.AsBytes().end());
        case CellType::Null:
            break;
    }
    return {};
}

}  // namespace

DatabaseAPI::State& DatabaseAPI::GetState() {
    return platform::World::Current().Service<State>();
}

SQLiteConnection& DatabaseAPI::Con() {
    return GetState().m_sqlCon;
}

const std::string& DatabaseAPI::m_passwordToSetup() {
    return BuildSecrets::TemplatePassword();
}

std::string DatabaseAPI::m_rootFolder() {
    return platform::World::Current().DataFolder() + "/UserData";
}

std::string DatabaseAPI::GetDBLocation(const std::string& userID) {
    // The id goes into the path unchanged, which is why Login and DeleteDB run NamesAFile first.
    return m_rootFolder() + "/" + userID + m_extension;
}

bool DatabaseAPI::IsLogged() {
    return GetState().m_isLogged;
}

const std::string& DatabaseAPI::UserID() {
    return GetState().m_userID;
}

SQLiteConnection* DatabaseAPI::Connection() {
    auto& c = Con();
    // Con hands out the connection whether it is open or not; this is the accessor that tells the
    // two apart, by returning null.
    return c.IsOpen() ? &c : nullptr;
}

void DatabaseAPI::SetupDB(const std::string& path, const std::string& password) {
    auto bytes = platform::World::Current().GetResources().LoadBytes(m_resourceDB);
    if (!bytes) throw std::runtime_error("Packaged save-game template not found: " + m_resourceDB);
    // The packaged template has a password of its own, so Install is given that one as well as the
    // password of the save.
    DatabaseFile::Install(path, *bytes, m_passwordToSetup(), password);
}

// Failure leaves in two ways that callers must keep apart. A returned text means that the file
// itself cannot be read as a save, and Login then sets it aside. An exception means that the
// attempt failed, and the file is left where it is. nullopt means that the connection is open and
// ready.
std::optional<std::string> DatabaseAPI::OpenSave(SQLiteConnection& c, const std::string& path,
                                                 const std::string& password) {
    // Saves use write-ahead logging and the game never leaves a rollback journal beside one, so a
    // journal there belongs to another file (or to a crash before the first switch): rolled back, it
    // would write pages that are not the save's into it.
    if (std::filesystem::exists(path + "-journal")) {
        std::string aside = DatabaseFile::MoveFileAside(path + "-journal", ".stale-" + Stamp());
        Log::Warning("<color=red>A journal beside the save " + path + " was kept aside as " + aside +
                     " before the save was opened</color>");
    }
    // With a log beside the save (a crash, or a file that does not belong to it), the first read runs
    // on a read-only connection: closing that one never checkpoints the log into the file, so a log
    // that is not the save's cannot reach it before the save reads well. Without a log a failed read
    // has nothing to write back.
    const bool withLog = std::filesystem::exists(path + "-wal");
    if (withLog) {
        // Lives only inside this block, so it is gone before the read-write connection opens the
        // same file.
        SQLiteConnection first;
        first.Open(path, password, SQLiteConnection::OpenMode::ReadOnly);
        if (auto why = FirstRead(first)) return why;
    }
    c.Open(path, password, SQLiteConnection::OpenMode::ReadWrite);
    try {
        if (!withLog)
            if (auto why = FirstRead(c)) {
                // Closed before the reason is returned, because the caller goes on to move or
                // remove the file.
                c.Close();
                return why;
            }
        // Write-ahead logging with normal synchronisation: a save is one append to the log, and a
        // killed process still leaves every document at its old or its new value.
        c.SetData("PRAGMA journal_mode=WAL");
        // The WAL mode is stored in the database file, but the synchronous level belongs to the
        // connection and has to be set at each open.
        c.SetData("PRAGMA synchronous=NORMAL");
    } catch (...) {
        // Keeps a half-prepared connection from staying open behind the exception.
        c.Close();
        throw;
    }
    return std::nullopt;
}

std::optional<std::string> DatabaseAPI::FirstRead(SQLiteConnection& c) {
    try {
        c.GetVersion();  // a wrong password fails here
        // Both tables must be there by name: a database that opens but holds only one of them
        // gives 1 and is refused like an unreadable file.
        int64_t tables = c.GetInt64(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('UserData', "
            "'UserResource')");
        if (tables != 2) return "the file holds no UserData and UserResource tables";
    } catch (const SqliteError& e) {
        // This decides the fate of the save: only an error about the file itself becomes a reason
        // to set it aside. The others are rethrown, so a save that is merely locked is not
        // replaced by a new one.
        if (e.IsUnreadableFile()) return e.what();
        throw;
    }
    return std::nullopt;
}

bool DatabaseAPI::Login(const std::string& userID, const std::string& password) {
    if (userID.empty()) {
        Log::Info("<color=green>UserID không được để trống!</color>");
        return false;
    }
    if (!NamesAFile(userID)) {
        Log::Error("<color=red>The user id \"" + userID + "\" cannot name a save file</color>");
        return false;
    }
    // Ids that differ only in the case of ASCII letters share one save: "Player1" and "PLAYER1"
    // both open player1.db.
    std::string id = platform::ToLowerAscii(userID);
    State& s = GetState();
    // A filled id marks a running session. Logging in again with the same id succeeds without
    // touching the connection; another id has to wait for Logout.
    if (!s.m_userID.empty()) {
        if (s.m_userID != id) {
            Log::Info("<color=red>Đang Login với UserID khác, hãy logout trước!</color>");
            return false;
        }
        Log::Info("<color=green>Đã login rồi!</color>");
        return true;
    }
    try {
        std::string path = GetDBLocation(id);
        // A fresh copy of the template that cannot be read as a save is removed (it holds nothing) and
        // the login fails: the packaged template is broken.
        auto setUp = [&] {
            SetupDB(path, password);
            if (auto why = OpenSave(s.m_sqlCon, path, password)) {
                // When OpenSave returns a reason it leaves no connection open, so the file can be
                // removed. The throw then ends in the handler below, and Login returns false.
                DatabaseFile::Remove(path);
                throw std::runtime_error("The save-game template " + m_resourceDB +
                                         " cannot be read as a save (" + *why + ")");
            }
        };
        if (!std::filesystem::exists(path)) {
            setUp();
        } else if (auto why = OpenSave(s.m_sqlCon, path, password)) {
            // A definite "cannot be read" (another key, a damaged or foreign file, a save without its
            // tables): the save is kept aside with its companions, never deleted, and a fresh one
            // starts. Busy or I/O errors are thrown above and fail the login with the file left alone.
            std::string aside = DatabaseFile::MoveAside(path, ".unreadable-" + Stamp());
            Log::Error("<color=red>The save of \"" + id + "\" cannot be read (" + *why +
                       "); it was kept as " + aside + " and a new save was started</color>");
            // Works only after MoveAside has freed the path; installing first would put the
            // template where the old save still lies.
            setUp();
        }
        // Set last, once the save is open, so a failure above leaves the state logged out.
        s.m_userID = id;
        s.m_isLogged = true;
        Log::Info("<color=green>Login thành công</color>");
        return true;
    } catch (const std::exception& e) {
        // The exception may have come after the connection was opened; closing it lets the next
        // Login start afresh.
        s.m_sqlCon.Close();
        Log::Error(std::string("Login thất bại!\n") + e.what());
        return false;
    }
}

void DatabaseAPI::Logout() {
    State& s = GetState();
    if (s.m_userID.empty()) {
        Log::Info("<color=green>Đã logout rồi!</color>");
        return;
    }
    try {
        // Closing comes first: if it throws, the id and the flag stay set, and Logout can be
        // called again.
        s.m_sqlCon.Close();
        s.m_userID.clear();
        s.m_isLogged = false;
        Log::Info("<color=green>Logout thành công!</color>");
    } catch (const std::exception& e) {
        Log::Error(std::string("Logout có lỗi!\n") + e.what());
    }
}

bool DatabaseAPI::DeleteDB(const std::string& userID) {
    // The empty id is tested separately because NamesAFile lets it through; it would name the file
    // ".db".
    if (!NamesAFile(userID) || userID.empty()) {
        Log::Error("<color=red>The user id \"" + userID + "\" cannot name a save file</color>");
        return false;
    }
    std::string path = GetDBLocation(userID);
    if (!std::filesystem::exists(path)) {
        Log::Info("<color=red>DB không tồn tại để xóa: " + userID + "</color>");
        return false;
    }
    try {
        DatabaseFile::Remove(path);
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        Log::Error("<color=red>Có lỗi xảy ra khi xóa: " + userID + "</color>");
        return false;
    }
}

int64_t DatabaseAPI::GetVersion() {
    return Con().GetVersion();
}

// ---------------------------------------------------------------- UserData

void DatabaseAPI::SaveUserData(const std::string& relativePath, const std::string& json,
                               SyncStatus syncStatus) {
    // Relies on relative_path being a unique key in the template: REPLACE then swaps the old row
    // for the new one. Without such a key each save would add another row.
    Con().SetData("REPLACE INTO UserData (relative_path, data_json, sync_status) VALUES(?, ?, ?)",
                  {relativePath, json, syncStatus});
}

std::optional<std::string> DatabaseAPI::LoadUserData(const std::string& relativePath) {
    CellValue cell =
        Con().GetObject("SELECT data_json FROM UserData WHERE relative_path = ?", {relativePath});
    // A NULL cell gives nullopt, which the caller can tell from a stored document that is an empty
    // text.
    if (cell.IsNull()) return std::nullopt;
    return CellToText(cell);
}

QueryTable DatabaseAPI::GetUserDataNotSync() {
    // The 0 here and the 1 in SetUserDataSynced have to agree with the SyncStatus values, because
    // the same column is also written and read through that enum.
    return Con().GetData("SELECT * FROM UserData WHERE sync_status = 0");
}

QueryTable DatabaseAPI::GetAllUserData() {
    return Con().GetData("SELECT * FROM UserData");
}

std::optional<QueryRow> DatabaseAPI::GetRowUserData(const std::string& relativePath) {
    return Con().GetFirstRow("SELECT * FROM UserData WHERE relative_path = ?", {relativePath});
}

SyncStatus DatabaseAPI::ReadSyncStatus(const CellValue& cell) {
    // A missing status counts as not synced, so it cannot pass for data the server already has.
    if (cell.IsNull()) return SyncStatus::NotSync;
    return static_cast<SyncStatus>(static_cast<int>(cell.AsInt64()));
}

SyncStatus DatabaseAPI::GetSyncStatusUserData(const std::string& relativePath) {
    return ReadSyncStatus(
        Con().GetObject("SELECT sync_status FROM UserData WHERE relative_path = ?", {relativePath}));
}

void DatabaseAPI::SetUserDataSynced(const std::string& relativePath) {
    Con().SetData("UPDATE UserData SET sync_status = 1 WHERE relative_path = ?", {relativePath});
}

// Runs the statements between begin and commit and returns their count, so that either all of them
// take effect or none. The callable receives the connection and must not begin or commit by
// itself.
template <class F>
int DatabaseAPI::InTransaction(F&& statements) {
    SQLiteConnection& c = Con();
    // Autocommit is 0 while a transaction is open, and SQLite does not nest a plain begin. The
    // connection is tested first so that a closed one's handle is not passed to SQLite.
    if (c.IsOpen() && sqlite3_get_autocommit(c.Handle()) == 0)
        throw std::runtime_error("Cannot begin a transaction while already in a transaction.");
    c.SetData("begin transaction");
    try {
        int n = statements(c);
        c.SetData("commit");
        return n;
    } catch (...) {
        // A half-applied replace must not stay open to be committed by whatever runs next.
        if (sqlite3_get_autocommit(c.Handle()) == 0) {
            // Reached only while the transaction is still open: after some errors, such as a full
            // disk, SQLite may already have rolled back by itself, and a second rollback would
            // fail.
            try {
                c.SetData("rollback");
            } catch (const std::exception& e) {
                Log::Error(std::string("The failed replace could not be rolled back: ") + e.what());
            }
        }
        // Passes on the original error; a failed rollback was only logged, so it cannot hide the
        // cause.
        throw;
    }
}

int DatabaseAPI::SyncAllUserDataFromServer(const std::map<std::string, std::string>& dictData) {
    return InTransaction([&](SQLiteConnection& c) {
        // Removes every local document, including those not yet synced. If a later insert fails,
        // the rollback brings them back. An empty map leaves the table empty and returns 0.
        c.SetData("DELETE FROM UserData");
        int inserted = 0;
        for (auto& [path, json] : dictData)
            inserted +=
                c.SetData("INSERT INTO UserData(relative_path, data_json, sync_status) VALUES(?, ?, ?)",
                          {path, json, SyncStatus::Synced});
        return inserted;
    });
}

void DatabaseAPI::BackupUserData(const std::string& relativePath, const std::string& json) {
    auto& c = Con();
    // Created on first use, since the check at opening asks only for the other two tables and a
    // save may lack this one.
    c.SetData(
        "CREATE TABLE IF NOT EXISTS UserDataBackup (relative_path TEXT NOT NULL, data_json TEXT, backup_time "
        "TEXT "
        "NOT NULL)");
    // The day comes first, so sorting this column as text does not give the order in time.
    std::string now = platform::World::Current().GetClock().Now().Format("dd-MM-yyyy HH:mm:ss");
    // A plain INSERT into a table without a key: each backup adds a row, and earlier ones of the
    // same path stay.
    c.SetData("INSERT INTO UserDataBackup (relative_path, data_json, backup_time) VALUES(?, ?, ?)",
              {relativePath, json, now});
}

// ---------------------------------------------------------------- UserResource

int DatabaseAPI::InsertItemUR(const std::string& package, const std::string& resourceID, float amount,
                              const std::string& dataJson, const std::string& flags, SyncStatus syncStatus) {
    // The id is left out for the database to supply, unlike in SyncAllUserResourceFromServer,
    // which writes the given ids.
    return Con().SetData(
        "INSERT INTO UserResource(package, resource_id, amount, data_json, flags, sync_status) VALUES(?, ?, "
        "?, ?, ?, ?)",
        {package, resourceID, amount, dataJson, flags, syncStatus});
}

int DatabaseAPI::UpdateItemUR(int64_t id, const std::string& package, const std::string& resourceID,
                              float amount, const std::string& dataJson, const std::string& flags,
                              SyncStatus syncStatus) {
    // A row marked by DeleteItemUR does not match, so this update cannot bring it back. A row with
    // NULL flags does not match either, because comparing NULL with != is not true in SQL.
    return Con().SetData(
        "UPDATE UserResource SET package = ?, resource_id = ?, amount = ?, data_json = ?, flags = ?, "
        "sync_status = ? "
        "WHERE id = ? AND flags != 'deleted'",
        {package, resourceID, amount, dataJson, flags, syncStatus, id});
}

int DatabaseAPI::UpdateItemURIncludeDeleted(int64_t id, const std::string& package,
                                            const std::string& resourceID, float amount,
                                            const std::string& dataJson, const std::string& flags,
                                            SyncStatus syncStatus) {
    // Without the test on flags this also reaches a deleted row and, by writing other flags, can
    // restore it.
    return Con().SetData(
        "UPDATE UserResource SET package = ?, resource_id = ?, amount = ?, data_json = ?, flags = ?, "
        "sync_status = ? "
        "WHERE id = ?",
        {package, resourceID, amount, dataJson, flags, syncStatus, id});
}

int DatabaseAPI::DeleteItemUR(int64_t id) {
    // Only marks the row. It keeps its id and its data, and GetAllUserResource and
    // GetItemURIncludeDeleted still return it.
    return Con().SetData("UPDATE UserResource SET flags = 'deleted' WHERE id = ?", {id});
}

std::optional<QueryRow> DatabaseAPI::GetItemUR(const std::string& qr, const DBArgs& args) {
    // The caller supplies the whole query, so leaving out deleted rows is up to its WHERE clause.
    // Values belong in args, one for each question mark.
    return Con().GetFirstRow(qr, args);
}

QueryTable DatabaseAPI::GetsItemUR(const std::string& qr, const DBArgs& args) {
    return Con().GetData(qr, args);
}

void DatabaseAPI::SetUserResourceSynced(int64_t id) {
    Con().SetData("UPDATE UserResource SET sync_status = 1 WHERE id = ?", {id});
}

std::optional<QueryRow> DatabaseAPI::GetItemURIncludeDeleted(int64_t id) {
    return Con().GetFirstRow("SELECT * FROM UserResource WHERE id = ?", {id});
}

QueryTable DatabaseAPI::GetUserResourceNotSync() {
    // Flags are not tested, so items marked deleted are returned too while their status is 0.
    return Con().GetData("SELECT * FROM UserResource WHERE sync_status = 0");
}

QueryTable DatabaseAPI::GetAllUserResource() {
    return Con().GetData("SELECT * FROM UserResource");
}

SyncStatus DatabaseAPI::GetSyncStatusUserResource(int64_t id) {
    return ReadSyncStatus(Con().GetObject("SELECT sync_status FROM UserResource WHERE id = ?", {id}));
}

int DatabaseAPI::SyncAllUserResourceFromServer(const std::map<int64_t, RowUR>& dictData) {
    return InTransaction([&](SQLiteConnection& c) {
        // Local rows go first, deleted ones included, so the given ids cannot collide with them.
        // Each new row keeps the id from the map, by which the other functions find it later.
        c.SetData("DELETE FROM UserResource");
        int inserted = 0;
        for (auto& [id, row] : dictData)
            inserted += c.SetData(
                "INSERT INTO UserResource(id, package, resource_id, amount, data_json, flags, sync_status) "
                "VALUES(?, ?, ?, ?, ?, ?, ?)",
                {id, row.package, row.resourceID, row.amount, row.dataJson, row.flags, SyncStatus::Synced});
        return inserted;
    });
}

}  // namespace Kovalt::SaveGame
