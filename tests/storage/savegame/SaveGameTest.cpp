// The save-game store: login, documents with their defaults, resource rows and their finders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/services/Preferences.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SQLiteConnection.h"
#include "storage/savegame/SaveGame.h"
#include "storage/security/PasswordManager.h"
#include "tests/storage/StorageTest.h"
#include "tests/storage/savegame/SaveGameTestSupport.h"

using namespace Kovalt;
using namespace Kovalt::SaveGame;
using platform::LogLevel;
using thornvale::test::Doc;
using thornvale::test::OtherDoc;
using thornvale::test::StorageTest;
namespace fs = std::filesystem;
using SG = Kovalt::SaveGame::SaveGame;

namespace {

class SaveStore : public StorageTest {
protected:
    std::string SaveFolder() { return dataDir_.Str() + "/UserData"; }
    void LoginGuest(const std::string& password = "pw-1") { ASSERT_TRUE(SG::Login("guest", password)); }
    // Makes a default callback that counts its calls, so a test can tell a value read from the
    // save from one made on the spot. The counter is held by pointer and must outlive the
    // callback.
    static std::function<Doc()> Default(int* calls, Doc value = {1, "default"}) {
        return [calls, value] {
            ++*calls;
            return value;
        };
    }
    // Insert does not write the new id into the row it is given, so the id is read back as the
    // highest one in the table. That holds as long as nothing else inserts between the two
    // statements.
    static int64_t InsertRow(const std::string& package, const std::string& resourceID,
                             const std::string& flags = "") {
        RowUR row(package, resourceID, 1.5f, Doc{0, resourceID});
        row.flags = flags;
        EXPECT_TRUE(SG::UR::Insert(row));
        return DatabaseAPI::Connection()->GetInt64("SELECT max(id) FROM UserResource");
    }
};

// ---------------------------------------------------------------- the template and login

TEST_F(SaveStore, TheTemplateHoldsTheTwoTablesAsStated) {
    LoginGuest();
    // Describes each column as name, declared type and, for a primary-key column, " pk", so one
    // comparison covers the columns and their order.
    auto columns = [](const std::string& table) {
        std::vector<std::string> out;
        for (auto& row : DatabaseAPI::Connection()->GetData("PRAGMA table_info(" + table + ")"))
            out.push_back(row["name"].AsText() + " " + row["type"].AsText() +
                          (row["pk"].AsInt64() ? " pk" : ""));
        return out;
    };
    EXPECT_EQ(columns("UserData"),
              (std::vector<std::string>{"relative_path TEXT", "data_json TEXT", "sync_status INTEGER"}));
    EXPECT_EQ(columns("UserResource"),
              (std::vector<std::string>{"id INTEGER pk", "package TEXT", "resource_id TEXT", "amount REAL",
                                        "data_json TEXT", "flags TEXT", "sync_status INTEGER"}));
    // In this mode SQLite keeps a -wal log and a -shm index beside an open save, which is why the
    // tests below look after files with these endings.
    EXPECT_EQ(DatabaseAPI::Connection()->GetText("PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(fs::exists(SaveFolder() + "/guest.db"));
}

TEST_F(SaveStore, LoginLogoutAndTheIdsLetterCase) {
    // Login turns the id into lower case before it names the file, so UserID() and the file both
    // say "guest".
    ASSERT_TRUE(SG::Login("GueST", "pw-1"));
    EXPECT_TRUE(logs_.Contains("<color=green>Login thành công</color>"));
    EXPECT_TRUE(SG::IsLogged());
    EXPECT_EQ(DatabaseAPI::UserID(), "guest");
    EXPECT_TRUE(fs::exists(SaveFolder() + "/guest.db"));
    EXPECT_FALSE(fs::exists(SaveFolder() + "/GueST.db"));
    // The same id in other letters: already logged in. Another id: refused.
    logs_.Clear();
    EXPECT_TRUE(SG::Login("GUEST", "pw-1"));
    EXPECT_TRUE(logs_.Contains("<color=green>Đã login rồi!</color>"));
    EXPECT_FALSE(SG::Login("second", "pw-1"));
    EXPECT_TRUE(logs_.Contains("<color=red>Đang Login với UserID khác, hãy logout trước!</color>"));
    EXPECT_EQ(DatabaseAPI::UserID(), "guest");

    // Deletion keeps the capitals of the id as written, so it finds no such file, but logs out first.
    EXPECT_FALSE(SG::DeleteSaveGame("GueST"));
    EXPECT_FALSE(SG::IsLogged());
    EXPECT_TRUE(logs_.Contains("<color=red>DB không tồn tại để xóa: GueST</color>"));
    EXPECT_TRUE(fs::exists(SaveFolder() + "/guest.db"));
    logs_.Clear();
    // The failed deletion has already logged out, so this call finds nothing to end and only says
    // so.
    SG::Logout();
    EXPECT_TRUE(logs_.Contains("<color=green>Đã logout rồi!</color>"));

    EXPECT_TRUE(SG::Login("second", "pw-2"));
    SG::Logout();
    EXPECT_TRUE(logs_.Contains("<color=green>Logout thành công!</color>"));
    EXPECT_TRUE(SG::DeleteSaveGame("guest"));
    EXPECT_FALSE(fs::exists(SaveFolder() + "/guest.db"));
    EXPECT_TRUE(FilesStartingWith(SaveFolder(), "guest.db").empty());  // its log and index went too
    EXPECT_TRUE(fs::exists(SaveFolder() + "/second.db"));
}

TEST_F(SaveStore, IdsThatCannotNameASaveFileAreRefused) {
    EXPECT_FALSE(SG::Login("", "pw"));
    EXPECT_TRUE(logs_.Contains("<color=green>UserID không được để trống!</color>"));
    // These ids hold a path separator, name the parent folder or contain a zero byte. The last one
    // needs its length of 3 spelled out: built from the bare literal, the string would end at the
    // zero byte and be a plain "a".
    for (std::string id : {std::string("../escape"), std::string("a/b"), std::string("a\\b"),
                           std::string(".."), std::string("a\0b", 3)}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(SG::Login(id, "pw"));
        EXPECT_FALSE(SG::DeleteSaveGame(id));
    }
    EXPECT_FALSE(SG::IsLogged());
    // This is where "../escape" would land when joined to the save folder.
    EXPECT_FALSE(fs::exists(dataDir_.Str() + "/escape.db"));
}

TEST_F(SaveStore, ASaveThePasswordCannotReadIsKeptAsideAndANewOneStarted) {
    LoginGuest("old-password");
    SG::UD::Save("Setting", Doc{7, "progress"});
    SG::Logout();
    // The clock's time becomes the ending of the set-aside file, down to the second, so it is
    // fixed here to let the name be compared exactly.
    platform::World::Current().GetClock().Set(platform::DateTime::FromParts(2026, 3, 4, 5, 6, 7));
    logs_.Clear();
    ASSERT_TRUE(SG::Login("guest", "new-password"));
    EXPECT_EQ(logs_.Count(LogLevel::Error), 1);
    auto aside = FilesStartingWith(SaveFolder(), "guest.db.unreadable-");
    ASSERT_EQ(aside, std::vector<std::string>{"guest.db.unreadable-20260304-050607"});
    // The new save is empty...
    int calls = 0;
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), (Doc{1, "default"}));
    SG::Logout();
    // ... and the old progress is intact in the file kept aside.
    SQLiteConnection old;
    // The file was renamed and not re-encrypted: it still opens with the password it was made
    // with.
    old.Open(SaveFolder() + "/" + aside[0], "old-password");
    EXPECT_EQ(old.GetText("SELECT data_json FROM UserData WHERE relative_path = 'Setting'"),
              R"({"gen":7,"name":"progress"})");
}

TEST_F(SaveStore, AFileThatIsNoDatabaseCountsAsUnreadable) {
    // The save folder does not exist before a first login, so the test makes it to put its file
    // there.
    fs::create_directories(SaveFolder());
    { std::ofstream(SaveFolder() + "/guest.db") << std::string(4096, 'x'); }
    // A file already bears the save's name, so the login tries to open it, moves it aside and
    // succeeds with a new save.
    ASSERT_TRUE(SG::Login("guest", "pw"));
    EXPECT_EQ(FilesStartingWith(SaveFolder(), "guest.db.unreadable-").size(), 1u);
}

// A save with that many documents, left logged in.
std::string WriteProgress(const std::string& id, int documents, const std::string& password = "pw-1") {
    EXPECT_TRUE(SG::Login(id, password));
    // Without automatic checkpoints the documents stay in the -wal file while the save is open, so
    // a test can copy a well-filled log. Closing the last connection at logout then moves them
    // into the main file.
    DatabaseAPI::Connection()->ExecuteScript("PRAGMA wal_autocheckpoint=0");
    for (int i = 0; i < documents; ++i)
        SG::UD::Save("Doc" + std::to_string(i), Doc{i, std::string(400, 'p')});
    return DatabaseAPI::GetDBLocation(id);
}

// Reads in binary so that files can be compared byte for byte; a file that does not open gives the
// empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SaveStore, ACompanionFileOfAnotherDatabaseNeverReachesTheSave) {
    // The log of another save (another install's): the first read fails, and the save goes aside with
    // its bytes untouched.
    // A journal: the game never makes one beside a save, so it goes aside before the save opens.
    struct Case {
        const char* suffix;
        bool progressKept;  // the save logs in with its progress, else a fresh save starts
    };
    for (const Case& c : {Case{"-wal", false}, Case{"-journal", true}}) {
        SCOPED_TRACE(c.suffix);
        std::string save = WriteProgress("guest", 500);
        SG::Logout();
        const std::string before = Bytes(save);
        // 500 documents of 400 letters make 200000 bytes by themselves, so a larger main file
        // shows that logout moved the log into it.
        ASSERT_GT(before.size(), 200000u);
        std::string foreign;
        if (std::string(c.suffix) == "-wal") {
            std::string other = WriteProgress("other", 50, "another install's password");
            // Copied while the other save is still logged in, because SQLite removes the log when
            // the last connection closes properly.
            fs::copy_file(other + "-wal", save + "-wal");
            SG::Logout();
        } else {
            // A hot journal of another database, taken while its transaction was half written.
            std::string other = SaveFolder() + "/other.sqlite";
            // Fills a table with 400 rows of 500 random bytes, about 200000 bytes, far more than
            // the tiny page cache set below can hold.
            WriteDatabase(other, "pw-1",
                          "CREATE TABLE t (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                          "SELECT i + 1 FROM n WHERE i < 400) INSERT INTO t SELECT randomblob(500) FROM n;");
            SQLiteConnection writer;
            writer.Open(other, "pw-1");
            // With room for five pages only, SQLite has to write changed pages to the file before
            // the commit, and it must have their old contents in the journal first. The copy is
            // taken while this transaction is open, so the journal is one that SQLite would want
            // to play back.
            writer.ExecuteScript("PRAGMA cache_size=5; BEGIN; UPDATE t SET x = randomblob(300);");
            fs::copy_file(other + "-journal", save + "-journal");
            writer.ExecuteScript("ROLLBACK");
        }
        platform::World::Current().GetClock().Set(platform::DateTime::FromParts(2026, 3, 4, 5, 6, 7));
        // The login succeeds in both rounds; whether the progress survived shows in Doc7, which is
        // either the stored document or the default.
        ASSERT_TRUE(SG::Login("guest", "pw-1"));
        int calls = 0;
        auto doc = SG::UD::Load<Doc>("Doc7", Default(&calls));
        SG::Logout();
        if (c.progressKept) {
            EXPECT_EQ(doc, (Doc{7, std::string(400, 'p')}));
            // The journal is renamed and kept, not deleted, and the save beside it opens with its
            // documents.
            EXPECT_EQ(FilesStartingWith(SaveFolder(), "guest.db-journal.stale-20260304-050607").size(), 1u);
            EXPECT_FALSE(fs::exists(save + "-journal"));
        } else {
            EXPECT_EQ(doc, (Doc{1, "default"}));
            std::string aside = SaveFolder() + "/guest.db.unreadable-20260304-050607";
            // Compared inside EXPECT_TRUE so that a failure does not print hundreds of thousands
            // of encrypted bytes.
            EXPECT_TRUE(Bytes(aside) == before) << "the save was written to";
            // Without the foreign log the save kept aside reads as it was.
            fs::remove(aside + "-wal");
            fs::remove(aside + "-shm");
            SQLiteConnection kept;
            kept.Open(aside, "pw-1");
            EXPECT_EQ(kept.GetInt64("SELECT count(*) FROM UserData"), 500);
        }
        // Both rounds use the id "guest", so the folder is emptied to let the next one begin
        // without a save or set-aside files.
        for (auto& e : fs::directory_iterator(SaveFolder())) fs::remove(e.path());
    }
}

TEST_F(SaveStore, ASaveThatCannotBeReadIsKeptAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& save)> damage;
    };
    // The first two damage the file itself, by cutting it to 10240 bytes or to none. The third
    // leaves a sound database that opens with the right password but lacks the tables, so a login
    // that only tested the password would accept it.
    const Case cases[] = {
        {"cut on a page boundary", [](const std::string& save) { fs::resize_file(save, 10 * 1024); }},
        {"zero bytes long", [](const std::string& save) { fs::resize_file(save, 0); }},
        {"a database without the save's tables",
         [](const std::string& save) {
             // This connection ends with the lambda, so the file is closed again before the login
             // under test opens it.
             SQLiteConnection con;
             con.Open(save, "pw-1");
             con.ExecuteScript("DROP TABLE UserData; DROP TABLE UserResource; CREATE TABLE other (x);");
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round gets its own second, so the set-aside names differ and sort in the order of
        // the rounds. n also counts the rounds and with them the files expected below.
        platform::World::Current().GetClock().Set(platform::DateTime::FromParts(2026, 3, 4, 5, 6, n++));
        // From the second round on this writes into the fresh save that the round before left
        // behind.
        WriteProgress("guest", 100);
        SG::Logout();
        std::string save = DatabaseAPI::GetDBLocation("guest");
        c.damage(save);
        const std::string damaged = Bytes(save);
        logs_.Clear();
        ASSERT_TRUE(SG::Login("guest", "pw-1"));
        EXPECT_EQ(logs_.Count(LogLevel::Error), 1);
        // Every read of the fresh save works.
        int calls = 0;
        EXPECT_EQ(SG::UD::Load<Doc>("Doc7", Default(&calls)), (Doc{1, "default"}));
        EXPECT_TRUE(SG::UR::Insert(RowUR("item", "sword", 1, std::string("{}"))));
        SG::Logout();
        auto aside = FilesStartingWith(SaveFolder(), "guest.db.unreadable-");
        // A log or index may have moved along with a save; only the main files are counted, one
        // for each round.
        std::erase_if(aside, [](const std::string& f) {
            return f.find("-wal") != std::string::npos || f.find("-shm") != std::string::npos;
        });
        std::sort(aside.begin(), aside.end());
        ASSERT_EQ(aside.size(), static_cast<size_t>(n));
        // After sorting, the last name has the latest second and so belongs to this round. Its
        // bytes must be the damaged ones, unchanged by the attempt to read them.
        EXPECT_TRUE(Bytes(SaveFolder() + "/" + aside.back()) == damaged);
        // The next start logs straight into the fresh save.
        logs_.Clear();
        ASSERT_TRUE(SG::Login("guest", "pw-1"));
        EXPECT_EQ(logs_.Count(LogLevel::Error), 0);
        EXPECT_EQ(SG::UD::Load<Doc>("Doc7", Default(&calls)), (Doc{1, "default"}));
        SG::Logout();
    }
}

TEST_F(SaveStore, ASaveWhosePasswordEntryIsLostIsKeptAsideAndAFreshOneStarts) {
    using Code::DataSystem::PasswordManager;
    ASSERT_TRUE(SG::Login("guest", PasswordManager::GetSaveGamePassword()));
    SG::UD::Save("Setting", Doc{7, "progress"});
    SG::Logout();
    // The entry damaged in the preferences and in their copy: the password that keyed the save is gone.
    RestartWorld();
    // The entries are damaged before the new run first asks for the password.
    DamagePasswordEntries();
    logs_.Clear();
    // GetSaveGamePassword still answers, but with a password that does not open the old save, so
    // the login takes the same way as for any unreadable save: set it aside and start anew.
    ASSERT_TRUE(SG::Login("guest", PasswordManager::GetSaveGamePassword()));
    EXPECT_TRUE(logs_.ContainsSubstring("\"Save Game Password\" could not be decrypted"));
    EXPECT_TRUE(logs_.ContainsSubstring("a new save was started"));
    int calls = 0;
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), (Doc{1, "default"}));
    SG::Logout();
    EXPECT_EQ(FilesStartingWith(SaveFolder(), "guest.db.unreadable-").size(), 1u);
}

TEST_F(SaveStore, AnEmptyTemplateFailsTheLoginAndLeavesNoSave) {
    // Tries a template of zero bytes and then one that is a sound database without the save's
    // tables; they are told apart by different messages.
    for (const std::string& sql : {std::string(), std::string("CREATE TABLE other (x);")}) {
        SCOPED_TRACE(sql.empty() ? "zero bytes" : "no save tables");
        if (sql.empty()) {
            // Opening with trunc and letting the temporary stream go at once leaves a file of
            // length zero.
            std::ofstream(resourcesDir_.Path() / DatabaseAPI::m_resourceDB, std::ios::trunc);
        } else {
            fs::remove(resourcesDir_.Path() / DatabaseAPI::m_resourceDB);
            PackResource(DatabaseAPI::m_resourceDB, sql);
        }
        logs_.Clear();
        EXPECT_FALSE(SG::Login("guest", "pw"));
        EXPECT_FALSE(SG::IsLogged());
        EXPECT_TRUE(logs_.ContainsSubstring("Login thất bại!"));
        EXPECT_TRUE(logs_.ContainsSubstring(sql.empty() ? "is empty" : "cannot be read as a save"));
        // The failed login must take its copy away again. A leftover guest.db would be treated as
        // an existing save at the next login.
        EXPECT_TRUE(FilesStartingWith(SaveFolder(), "guest.db").empty());
    }
}

TEST_F(SaveStore, ABusySaveFailsTheLoginAndIsNeitherMovedNorDeleted) {
    LoginGuest();
    SG::UD::Save("Setting", Doc{3, "kept"});
    SG::Logout();
    {
        // Another process holds the file locked.
        SQLiteConnection other;
        other.Open(SaveFolder() + "/guest.db", "pw-1");
        // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read, so the exclusive
        // locking mode is needed to keep the login out altogether.
        other.ExecuteScript(
            "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE UserData SET sync_status = 0;");
        logs_.Clear();
        EXPECT_FALSE(SG::Login("guest", "pw-1"));
        EXPECT_TRUE(logs_.ContainsSubstring("Login thất bại!\n"));
        EXPECT_FALSE(SG::IsLogged());
        // A lock says nothing about the contents of the file, so the login has to fail here and
        // must not start a fresh save in its place.
        EXPECT_TRUE(FilesStartingWith(SaveFolder(), "guest.db.unreadable-").empty());
        other.ExecuteScript("ROLLBACK");
    }
    LoginGuest();
    int calls = 0;
    // The document comes back and the default is never asked for, so this is the original save and
    // not a new one.
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), (Doc{3, "kept"}));
    EXPECT_EQ(calls, 0);
}

TEST_F(SaveStore, AMissingTemplateFailsTheLoginOfANewSave) {
    fs::remove(resourcesDir_.Path() / DatabaseAPI::m_resourceDB);
    // "guest" has no save yet, so the login needs the template to make one.
    EXPECT_FALSE(SG::Login("guest", "pw"));
    EXPECT_TRUE(logs_.ContainsSubstring("Packaged save-game template not found"));
    EXPECT_FALSE(fs::exists(SaveFolder() + "/guest.db"));
}

// ---------------------------------------------------------------- documents

TEST_F(SaveStore, LoadStoresTheDefaultOnceAndThenReadsIt) {
    LoginGuest();
    int calls = 0;
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), (Doc{1, "default"}));
    // Offers a different default the second time. The first one was stored, so {1, "default"}
    // comes back and the counter stays at 1.
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls, {2, "other"})), (Doc{1, "default"}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DatabaseAPI::GetSyncStatusUserData("Setting"), SyncStatus::NotSync);
    SG::UD::Save("Setting", Doc{5, "saved"});
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), (Doc{5, "saved"}));
    // Without a callback a missing document gives none and nothing is stored.
    EXPECT_EQ(SG::UD::Load<Doc>("Missing", nullptr), std::nullopt);
    EXPECT_EQ(DatabaseAPI::LoadUserData("Missing"), std::nullopt);
    // A missing document also reports NotSync, so the status alone does not tell whether a
    // document exists.
    EXPECT_EQ(DatabaseAPI::GetSyncStatusUserData("Missing"), SyncStatus::NotSync);
}

TEST_F(SaveStore, DocumentsThatDoNotParseAreKeptBeforeTheDefaultReplacesThem) {
    LoginGuest();
    struct Case {
        const char* stored;
        bool backedUp;
    };
    const Case cases[] = {
        {"{broken", true},
        {R"({"gen":"not a number","name":"x"})", true},  // JSON, but not a Doc
        {"", false},                                     // empty text: no document
        {"null", false},                                 // parses to nothing: no document
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string path = "Doc" + std::to_string(n++);
        // Goes through DatabaseAPI, which stores the text as it is, because UD::Save would only
        // write what a document serialises to.
        DatabaseAPI::SaveUserData(path, c.stored, SyncStatus::Synced);
        int calls = 0;
        EXPECT_EQ(SG::UD::Load<Doc>(path, Default(&calls)), (Doc{1, "default"}));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(DatabaseAPI::LoadUserData(path), R"({"gen":1,"name":"default"})");
        bool hasBackup = false;
        // The backup table is not part of the template and appears with the first backup, so its
        // existence is tested before it is queried.
        if (DatabaseAPI::Connection()->GetInt64(
                "SELECT count(*) FROM sqlite_master WHERE name = 'UserDataBackup'") > 0)
            hasBackup =
                DatabaseAPI::Connection()->GetText(
                    "SELECT data_json FROM UserDataBackup WHERE relative_path = ?", {path}) == c.stored;
        EXPECT_EQ(hasBackup, c.backedUp);
    }
    // The backup is not a document: the sync never sees it.
    EXPECT_EQ(DatabaseAPI::GetAllUserData().RowCount(), 4u);
}

// A class that gained a field after its documents were saved.
struct Grown {
    // This macro's own reader throws when a field is missing. The values 1, 2 and 3 that the test
    // expects for absent fields must therefore come from the store, which fills them in from a
    // default-made Grown.
    int a = 1;
    int b = 2;
    OtherDoc inner{3};
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Grown, a, b, inner)
};

TEST_F(SaveStore, AStoredDocumentMissingAFieldKeepsTheFieldsItHas) {
    LoginGuest();
    struct Case {
        const char* stored;
        int a, b, x;
    };
    // Filling in works inside nested objects as well: in the second row a is absent and becomes 1,
    // b is read as 7, and the empty inner object still gets x = 3.
    const Case cases[] = {
        {R"({"a":5})", 5, 2, 3},
        {R"({"b":7,"inner":{}})", 1, 7, 3},
        {R"({"a":5,"b":6,"inner":{"x":9}})", 5, 6, 9},
        {R"({"a":5,"gone":true})", 5, 2, 3},  // a field the class no longer has is left out
        {"{}", 1, 2, 3},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string path = "Grown" + std::to_string(n++);
        DatabaseAPI::SaveUserData(path, c.stored, SyncStatus::Synced);
        int calls = 0;
        auto read = SG::UD::Load<Grown>(path, [&] {
            ++calls;
            return Grown{};
        });
        ASSERT_TRUE(read);
        EXPECT_EQ(read->a, c.a);
        EXPECT_EQ(read->b, c.b);
        EXPECT_EQ(read->inner.x, c.x);
        EXPECT_EQ(calls, 0);  // nothing was replaced by the default
        // Reading does not write the completed document back; the stored text stays as it was,
        // missing fields included.
        EXPECT_EQ(DatabaseAPI::LoadUserData(path), c.stored);
        // A row's document reads the same way.
        RowUR row("item", path, 1, std::string(c.stored));
        EXPECT_EQ(row.GetData<Grown>()->a, c.a);
    }
    // The absent backup table shows that none of these documents was taken for one that does not
    // parse.
    EXPECT_EQ(DatabaseAPI::Connection()->GetInt64(
                  "SELECT count(*) FROM sqlite_master WHERE name = 'UserDataBackup'"),
              0);
}

TEST_F(SaveStore, AFailedReadNeverOverwritesTheDocument) {
    LoginGuest();
    SG::UD::Save("Setting", Doc{9, "precious"});
    {
        SQLiteConnection other;
        other.Open(SaveFolder() + "/guest.db", "pw-1");
        // Renaming the table from a second connection makes the next read fail with an SQL error
        // while the document itself stays intact.
        other.ExecuteScript("ALTER TABLE UserData RENAME TO Away");
        int calls = 0;
        logs_.Clear();
        // A callback is given and still not used: an error is not the same as a missing document,
        // and storing the default here could replace progress that is merely out of reach.
        EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), std::nullopt);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(logs_.Count(LogLevel::Error), 1);
        other.ExecuteScript("ALTER TABLE Away RENAME TO UserData");
    }
    int calls = 0;
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), (Doc{9, "precious"}));
}

TEST_F(SaveStore, LoggedOutTheStoreIsLeftAlone) {
    int calls = 0;
    SG::UD::Save("Setting", Doc{});
    EXPECT_TRUE(logs_.Contains("<color=red>Login mới có thể Save</color>"));
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", Default(&calls)), std::nullopt);
    EXPECT_TRUE(logs_.Contains("<color=red>Login mới có thể Load</color>"));
    EXPECT_EQ(calls, 0);
    logs_.Clear();
    EXPECT_FALSE(SG::UR::Insert(RowUR("p", "r", 1, std::string("{}"))));
    EXPECT_FALSE(SG::UR::Delete(1));
    EXPECT_EQ(SG::UR::Get(1), std::nullopt);
    EXPECT_EQ(SG::UR::GetWithPackage("p"), std::nullopt);
    EXPECT_FALSE(SG::CheckLogin());
    EXPECT_TRUE(logs_.Contains("<color=red>SaveGame chưa login!</color>"));
    // Commit has no login test: it fails as a query without a connection.
    RowUR read(5, std::string("{}"));
    // The row was given the id 5 because a row without an id is turned down by Commit with false
    // and not with an exception.
    EXPECT_THROW(read.Commit(), SqliteError);
    EXPECT_FALSE(fs::exists(SaveFolder()));
}

// ---------------------------------------------------------------- resource rows

TEST_F(SaveStore, FinderTable) {
    LoginGuest();
    int64_t vuro = InsertRow("character", "vuro");
    int64_t skill = InsertRow("character_skill", "skill_1", "equipped");
    int64_t knight = InsertRow("character", "knight", "locked");
    // Differs from "character" in one letter, so the pattern char_cter finds it only if the
    // underscore works as a wildcard.
    int64_t other = InsertRow("charXcter", "a");
    // SQL's LIKE ignores the case of ASCII letters, so this row belongs to the answers for
    // "character" too.
    int64_t upper = InsertRow("CHARACTER", "vuro");
    int64_t dead = InsertRow("character", "dead");
    // Deleted before the searches begin, so its id must turn up in none of the expected lists.
    ASSERT_TRUE(SG::UR::Delete(dead));

    using Ids = std::vector<int64_t>;
    struct Case {
        const char* package;
        std::optional<std::string> flag;
        bool reverse;
        Ids expected;
    };
    // No flag at all and the empty flag are different questions: the first ignores the flag word,
    // the second asks for rows without one. Reversing keeps the rows whose word differs, those
    // without a word included, so "locked" reversed gives vuro, skill and upper. The expected ids
    // stand in the order of insertion.
    const Case cases[] = {
        {"character", std::nullopt, false, {vuro, skill, knight, upper}},  // prefix, letters in any case
        {"character", "", false, {vuro, upper}},                           // no flag word
        {"character", "", true, {skill, knight}},                          // any flag word
        {"character", "locked", false, {knight}},
        {"character", "locked", true, {vuro, skill, upper}},
        {"char_cter", std::nullopt, false, {vuro, skill, knight, other, upper}},  // "_" is any one character
        {"c%r_s", std::nullopt, false, {skill}},                                  // "%" is any run
        {"character_skill", std::nullopt, false, {skill}},
        {"nothing", std::nullopt, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " / " + c.flag.value_or("(none)") +
                     (c.reverse ? " reversed" : ""));
        Ids ids;
        for (const RowUR& row : SG::UR::GetsWithPackage(c.package, c.flag, c.reverse)) ids.push_back(row.id);
        EXPECT_EQ(ids, c.expected);
        // The single finder must give the first row of the matching sequence; -1 stands for no row
        // on both sides.
        auto first = SG::UR::GetWithPackage(c.package, c.flag, c.reverse);
        EXPECT_EQ(first ? first->id : -1, c.expected.empty() ? -1 : c.expected.front());
    }
    // By package prefix and resource id, and by id.
    EXPECT_EQ(SG::UR::Get("char", "vuro")->id, vuro);
    EXPECT_EQ(SG::UR::Get("char", "vuro", "")->id, vuro);
    EXPECT_EQ(SG::UR::Get("character", "knight", "", true)->id, knight);
    EXPECT_EQ(SG::UR::Get("character", "knight", ""), std::nullopt);
    EXPECT_EQ(SG::UR::Get("character", "dead"), std::nullopt);
    EXPECT_EQ(SG::UR::Get(knight)->resourceID, "knight");
    EXPECT_EQ(SG::UR::Get(knight, "locked")->id, knight);
    // Reversed, a word matches when the row has a different one: "x" finds the knight, while its
    // own word "locked" does not.
    EXPECT_EQ(SG::UR::Get(knight, "x", true)->id, knight);
    EXPECT_EQ(SG::UR::Get(knight, "locked", true), std::nullopt);
    EXPECT_EQ(SG::UR::Get(dead), std::nullopt);
    // Rows come back whole.
    RowUR row = *SG::UR::Get(skill);
    EXPECT_EQ(row.package, "character_skill");
    EXPECT_EQ(row.amount, 1.5f);
    EXPECT_EQ(row.flags, "equipped");
    EXPECT_EQ(row.syncStatus, SyncStatus::NotSync);
    EXPECT_EQ(row.GetData<Doc>(), (Doc{0, "skill_1"}));
    // A row read from the table is not tied to a data type until LockDataType is called.
    EXPECT_FALSE(row.dataType.has_value());
}

TEST_F(SaveStore, AnInsertedRowIsChangedThroughARowReadBack) {
    LoginGuest();
    RowUR coin("currency", "coin", 100, std::string("{}"));
    ASSERT_TRUE(SG::UR::Insert(coin));
    // Insert leaves the caller's object as it was. The id stays at -1, so Commit cannot tell which
    // row is meant, and changes have to go through a row read back from the table.
    EXPECT_EQ(coin.id, -1);
    logs_.Clear();
    EXPECT_FALSE(coin.Commit());
    EXPECT_TRUE(logs_.Contains("<color=red>ItemUR không có id để Commit</color>"));

    RowUR stored = *SG::UR::Get("currency", "coin");
    EXPECT_GT(stored.id, 0);
    // 250.25 has an exact binary form, so it can be compared with == after the way through the
    // database.
    stored.amount = 250.25f;
    stored.syncStatus = SyncStatus::Synced;  // Commit writes the status as the row holds it
    EXPECT_TRUE(stored.Commit());
    RowUR again = *SG::UR::Get(stored.id);
    EXPECT_EQ(again.amount, 250.25f);
    EXPECT_EQ(again.syncStatus, SyncStatus::Synced);
}

TEST_F(SaveStore, DeletedRowsAreMarkedSkippedAndCanBeBroughtBack) {
    LoginGuest();
    int64_t id = InsertRow("item", "sword", "equipped");
    // Read while the row is still live; it keeps the id and the old contents for the attempts to
    // write the row back.
    RowUR before = *SG::UR::Get(id);
    EXPECT_TRUE(SG::UR::Delete(id));
    EXPECT_TRUE(SG::UR::Delete(id));  // already deleted still matches
    EXPECT_FALSE(SG::UR::Delete(id + 100));
    EXPECT_EQ(SG::UR::Get(id), std::nullopt);
    // The plain Commit passes over deleted rows, so it matches nothing and answers false.
    EXPECT_FALSE(before.Commit());
    // The row stays in the table, its flag word lost.
    EXPECT_EQ(DatabaseAPI::GetItemURIncludeDeleted(id).value()[5].AsText(), "deleted");
    // Deletion is the word "deleted" in the flags column, written over "equipped". Storing another
    // word, here the empty one, brings the row back, and it takes CommitIncludeDeleted to reach a
    // row so marked.
    before.flags = "";
    EXPECT_TRUE(SG::UR::CommitIncludeDeleted(before));
    EXPECT_EQ(SG::UR::Get(id)->flags, "");
}

TEST_F(SaveStore, SequencesAreLazyAndRunTheirQueryAtEachEnumeration) {
    auto rows = SG::UR::GetsWithPackage("item");  // made while logged out
    // The query runs when an enumeration begins, not when the sequence is made. Logged out, it
    // logs the message and yields no rows.
    EXPECT_EQ(rows.begin(), rows.end());
    EXPECT_TRUE(logs_.Contains("<color=red>SaveGame chưa login!</color>"));
    LoginGuest();
    InsertRow("item", "a");
    // Walks the same sequence object each time, so a changed count can only come from a new query.
    auto count = [&] {
        int n = 0;
        for (const RowUR& row : rows) {
            EXPECT_EQ(row.package, "item");
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(), 1);
    InsertRow("item", "b");
    EXPECT_EQ(count(), 2);
    // An enumeration sees the table as it was at its first step.
    auto it = rows.begin();
    InsertRow("item", "c");
    int n = 0;
    for (; it != rows.end(); ++it) ++n;
    // Rows a and b were there when begin() ran; c came later and is missed by this enumeration,
    // though a new one would find three.
    EXPECT_EQ(n, 2);
}

TEST_F(SaveStore, ARowLockedToADataTypeRefusesOtherTypes) {
    RowUR row("item", "sword", 1, Doc{1, "sword"});
    EXPECT_EQ(row.dataJson, R"({"gen":1,"name":"sword"})");
    row.SetData(OtherDoc{4});  // unlocked: any type
    EXPECT_EQ(row.GetData<OtherDoc>()->x, 4);
    // Locking does not look at the stored text: the row holds an OtherDoc at this moment and the
    // call still goes through. The check comes with the next SetData or GetData.
    row.LockDataType<Doc>();
    EXPECT_THROW(row.SetData(OtherDoc{5}), InvalidCastError);
    EXPECT_THROW(row.GetData<OtherDoc>(), InvalidCastError);
    row.SetData(Doc{2, "axe"});
    EXPECT_EQ(row.GetData<Doc>(), (Doc{2, "axe"}));
    // Null passes the lock. It is stored as the empty text, which reads back as no document.
    row.SetData(nullptr);
    EXPECT_EQ(row.dataJson, "");
    EXPECT_EQ(row.GetData<Doc>(), std::nullopt);
    EXPECT_EQ(RowUR(3, std::nullopt).dataJson, "");
}

TEST_F(SaveStore, RowsAreReadStrictlyByPosition) {
    auto columns = std::make_shared<const ColumnNames>(
        ColumnNames{"id", "package", "resource_id", "amount", "data_json", "flags", "sync_status"});
    // Varies only the two cells under test and keeps the rest valid, in the column order of the
    // UserResource table.
    auto row = [&](CellValue amount, CellValue flags) {
        return QueryRow(
            columns, {CellValue(int64_t{1}), CellValue(std::string("p")), CellValue(std::string("r")), amount,
                      CellValue(std::string("{}")), flags, CellValue(int64_t{1})});
    };
    // Rows from the real table meet the strict reading of amount, because the column is declared
    // REAL and SQLite hands even a whole number back as a real.
    auto good = SG::UR::CreateItemUR(row(CellValue(2.0f), CellValue(std::string(""))));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->amount, 2.0f);
    EXPECT_EQ(good->syncStatus, SyncStatus::Synced);
    // An INTEGER amount, or a NULL flag word, cannot be read.
    EXPECT_THROW(SG::UR::CreateItemUR(row(CellValue(int64_t{2}), CellValue(std::string("")))),
                 InvalidCastError);
    EXPECT_THROW(SG::UR::CreateItemUR(row(CellValue(2.0f), CellValue())), AbsentValueError);
    // No row in gives no item out, so the answer of a query that found nothing can be passed
    // straight on.
    EXPECT_EQ(SG::UR::CreateItemUR(std::nullopt), std::nullopt);
}

// ---------------------------------------------------------------- bulk replace

TEST_F(SaveStore, ABulkReplaceStoresEverythingSyncedOrNothing) {
    LoginGuest();
    SG::UD::Save("A", Doc{1, "a"});
    // Answers how many documents were stored. The old ones are removed first, so "A" is gone
    // although the new set does not mention it.
    EXPECT_EQ(DatabaseAPI::SyncAllUserDataFromServer({{"B", "{}"}, {"C", "[]"}}), 2);
    EXPECT_EQ(DatabaseAPI::LoadUserData("A"), std::nullopt);
    EXPECT_EQ(DatabaseAPI::GetSyncStatusUserData("B"), SyncStatus::Synced);

    int64_t kept = InsertRow("item", "kept");
    auto* con = DatabaseAPI::Connection();
    // A temporary trigger belongs to this connection and is not written into the save. It makes
    // the insert of one chosen row fail in the middle of the replacement.
    con->ExecuteScript(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON UserResource WHEN NEW.resource_id = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The map is ordered by id, so row 10 comes before row 11, the one the trigger refuses. Its
    // absence after the exception then shows that the work already done was undone.
    std::map<int64_t, RowUR> rows{{10, RowUR("item", "fine", 1, std::string("{}"))},
                                  {11, RowUR("item", "boom", 1, std::string("{}"))}};
    EXPECT_THROW(DatabaseAPI::SyncAllUserResourceFromServer(rows), SqliteError);
    // Rolled back: the old rows are there and no transaction is left open.
    EXPECT_EQ(SG::UR::Get(kept)->resourceID, "kept");
    EXPECT_EQ(SG::UR::Get(10), std::nullopt);
    con->ExecuteScript("DROP TRIGGER refuse");
    rows.erase(11);
    EXPECT_EQ(DatabaseAPI::SyncAllUserResourceFromServer(rows), 1);
    EXPECT_EQ(SG::UR::Get(kept), std::nullopt);
    // The key of the map becomes the id of the row; the row objects themselves were made without
    // one.
    EXPECT_EQ(SG::UR::Get(10)->syncStatus, SyncStatus::Synced);

    // SQLite transactions do not nest, so a bulk replace must refuse to start inside one that is
    // already open.
    con->ExecuteScript("BEGIN");
    try {
        DatabaseAPI::SyncAllUserDataFromServer({});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot begin a transaction while already in a transaction.");
    }
    // Ends the test's own transaction. SQLite rejects a ROLLBACK when none is open, so the refused
    // call must have left it alone.
    con->ExecuteScript("ROLLBACK");
    SG::Logout();
    LoginGuest();
    // Found again after a new login, so the replacement reached the file and was not merely
    // visible on the old connection.
    EXPECT_EQ(SG::UR::Get(10)->resourceID, "fine");
}

}  // namespace
