// Set-up of database files from their packaged copies, keying, and the registry of open connections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "storage/db/DBManager.h"
#include "tests/storage/StorageTest.h"

using namespace Kovalt;
using platform::LogLevel;
using thornvale::test::StorageTest;
namespace fs = std::filesystem;

namespace {

// Drives DBManager against real database files. Before each test a packaged Items database with a
// single row is made, and the word "packaged" in that row tells a fresh copy from a file that was
// changed. The tests open managers by name, then close, reopen, set up or delete the file beneath
// them. They mostly check two things together: whether a manager is connected, and how many
// managers the registry lists for its file.
class DBManagers : public StorageTest {
protected:
    void SetUp() override {
        PackResource("Database/Items",
                     "CREATE TABLE items (id TEXT); INSERT INTO items VALUES ('packaged');");
    }

    // A missing row or a NULL reads as an empty string, so neither can pass for "packaged". Query
    // errors are not caught here, which the wrong-password check on a reopened manager relies on.
    static std::string FirstItem(DBManager& db) {
        return db.GetObject<std::string>("SELECT id FROM items").value_or("");
    }
    // The registry is keyed by the full file location, not by the short name. The result is 0 both
    // for a file with no entry and for an entry whose list is empty, so tests that need the
    // difference look at the map itself. Using find keeps the lookup from adding an entry.
    size_t Registered(const std::string& name) {
        auto& reg = DBManager::GetRegistry().m_dictDBManager;
        auto it = reg.find(DBManager::GetDBLocation(name));
        return it == reg.end() ? 0 : it->second.size();
    }
};

TEST_F(DBManagers, LocationsAreNormalised) {
    EXPECT_EQ(DBManager::GetDBLocation("GameData"), dataDir_.Str() + "/Database/GameData.db");
    // A backslash in the name becomes a slash, so a name can carry a subfolder on any platform.
    EXPECT_EQ(DBManager::GetDBLocation("Sub\\Name"), dataDir_.Str() + "/Database/Sub/Name.db");
    // The packaged copy's location is relative and has no .db ending, unlike the installed file's.
    EXPECT_EQ(DBManager::GetDBResourceLocation("Language"), "Database/Language");
}

TEST_F(DBManagers, AMissingFileIsSetUpFromThePackagedCopyAndKeyedWithThePassword) {
    auto db = DBManager::CreateDBManager("Items", "install-pw");
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->IsConnection());
    EXPECT_EQ(FirstItem(*db), "packaged");
    EXPECT_EQ(Registered("Items"), 1u);
    // The registry's lists hold plain pointers, so a manager has to leave its list when it is
    // destroyed.
    db.reset();
    EXPECT_EQ(Registered("Items"), 0u);
    // The copy is re-keyed: the template password no longer opens it, the install password does.
    EXPECT_EQ(DBManager::CreateDBManager("Items", "another-password"), nullptr);
    EXPECT_NE(DBManager::CreateDBManager("Items", "install-pw"), nullptr);
    EXPECT_TRUE(FilesStartingWith(DBManager::m_rootFolder(), "Items.db.").empty());  // no staging copy left
}

TEST_F(DBManagers, TheInstallStagesUnderANameOfItsOwn) {
    // Another install's staging copy under the name every install used to share.
    fs::create_directories(DBManager::GetDBLocation("Items") + ".setup/held");
    // The path with ".setup" is now a folder with a child in it, so a set-up that tried to write
    // its staging file there would fail.
    DBManager::SetupDB("Items", "pw");
    auto db = DBManager::CreateDBManager("Items", "pw");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(FirstItem(*db), "packaged");
    // The set-up must also not clear away what it finds under that name.
    EXPECT_TRUE(fs::exists(DBManager::GetDBLocation("Items") + ".setup/held"));
    // An empty packaged copy is refused and the installed file stays.
    db.reset();
    // The temporary stream closes at the end of the statement and leaves a file of zero length.
    std::ofstream(resourcesDir_.Path() / "Database/Items", std::ios::trunc);
    EXPECT_THROW(DBManager::SetupDB("Items", "pw"), std::runtime_error);
    db = DBManager::CreateDBManager("Items", "pw");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(FirstItem(*db), "packaged");
}

TEST_F(DBManagers, AReopenThatFailsLeavesTheManagerClosedAndUnlisted) {
    auto db = DBManager::CreateDBManager("Items", "pw");
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(Registered("Items"), 1u);
    // The file's folder turned into a file: the connection cannot open.
    fs::rename(DBManager::m_rootFolder(), DBManager::m_rootFolder() + "-away");
    // With a regular file where the folder was, no path below it can be opened. The real folder
    // was renamed, not deleted, so the database can be brought back further down.
    std::ofstream(DBManager::m_rootFolder()) << "x";
    EXPECT_THROW(db->ReOpenConnection("pw"), SqliteError);
    EXPECT_FALSE(db->IsConnection());
    EXPECT_EQ(Registered("Items"), 0u);
    // The same for managers closed for a set-up and reopened after it.
    fs::remove(DBManager::m_rootFolder());
    fs::rename(DBManager::m_rootFolder() + "-away", DBManager::m_rootFolder());
    // A failed reopen is not final: the same manager object connects and is listed again once the
    // file is reachable.
    db->ReOpenConnection("pw");
    ASSERT_EQ(Registered("Items"), 1u);
    auto kept = DBManager::CloseConnectionTemporarily("Items");
    fs::rename(DBManager::m_rootFolder(), DBManager::m_rootFolder() + "-away");
    std::ofstream(DBManager::m_rootFolder()) << "x";
    EXPECT_THROW(DBManager::ReopenClosedConnectionsTemporarily("Items", kept, "pw"), SqliteError);
    EXPECT_FALSE(db->IsConnection());
    EXPECT_EQ(Registered("Items"), 0u);
}

TEST_F(DBManagers, AWrongPasswordFailsAtTheVersionRead) {
    // The manager is a temporary that is destroyed at the end of this statement. What stays is a
    // file keyed with "right" and no registry entry.
    ASSERT_NE(DBManager::CreateDBManager("Items", "right"), nullptr);
    // The constructor lets the error out, while CreateDBManager below logs it and returns null.
    EXPECT_THROW(DBManager("Items", "wrong"), SqliteError);
    logs_.Clear();
    EXPECT_EQ(DBManager::CreateDBManager("Items", "wrong"), nullptr);
    EXPECT_TRUE(logs_.ContainsSubstring("Create DBManager Failed!\n"));
    EXPECT_EQ(logs_.Count(LogLevel::Error), 1);
    EXPECT_EQ(Registered("Items"), 0u);
    // A missing packaged copy fails the same way.
    EXPECT_EQ(DBManager::CreateDBManager("Nowhere", "pw"), nullptr);
    // Called directly, the set-up passes its error on to the caller.
    EXPECT_THROW(DBManager::SetupDB("Nowhere", "pw"), std::runtime_error);
}

TEST_F(DBManagers, ASetUpWhileAnotherManagerIsOpenLeavesItOnTheFreshCopy) {
    auto a = DBManager::CreateDBManager("Items", "pw");
    auto b = DBManager::CreateDBManager("Items", "pw");
    ASSERT_TRUE(a && b);
    a->SetData("UPDATE items SET id = 'changed'");
    // Both managers have the same file open, so a change written through one is read through the
    // other.
    EXPECT_EQ(FirstItem(*b), "changed");
    // The file is replaced while two managers are open on it. Callers keep their pointers, and the
    // row going from "changed" back to "packaged" shows that both now read the new file.
    DBManager::SetupDB("Items", "pw2");
    EXPECT_TRUE(a->IsConnection());
    EXPECT_TRUE(b->IsConnection());
    EXPECT_EQ(FirstItem(*a), "packaged");
    EXPECT_EQ(FirstItem(*b), "packaged");
    // Still two, not four: reopening must not list a manager a second time.
    EXPECT_EQ(Registered("Items"), 2u);
    // And they are keyed with the new password.
    EXPECT_EQ(DBManager::CreateDBManager("Items", "pw"), nullptr);
}

TEST_F(DBManagers, AFailedRekeyRaisesAndLeavesTheKeptManagersClosed) {
    auto a = DBManager::CreateDBManager("Items", "pw");
    ASSERT_NE(a, nullptr);
    // Bytes that the template password does not open.
    std::string other = scratchDir_.Str() + "/other.db";
    WriteDatabase(other, "not-the-template", "CREATE TABLE x (y);");
    std::ifstream in(other, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    try {
        // This overload takes the bytes of the copy from the caller instead of reading the
        // packaged resource.
        DBManager::SetupDB("Items", bytes, "pw2");
        FAIL() << "the re-key must fail";
    } catch (const SqliteError& e) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Could not change password database file: ", 0), 0u)
            << e.what();
    }
    // A set-up that throws does not reopen the managers it closed; the caller has to do that, as
    // below.
    EXPECT_FALSE(a->IsConnection());
    EXPECT_EQ(Registered("Items"), 0u);
    // The old file was not replaced by the unusable copy.
    a->ReOpenConnection("pw");
    EXPECT_EQ(FirstItem(*a), "packaged");
}

TEST_F(DBManagers, OpenCloseAndReopenKeepTheRegistryInStep) {
    auto db = DBManager::CreateDBManager("Items", "pw");
    ASSERT_NE(db, nullptr);
    logs_.Clear();
    // Opening an open manager only logs a message, and the close of a closed one below does the
    // same.
    db->OpenConnection("pw");
    EXPECT_TRUE(logs_.Contains("<color=green>Kết nối đã mở rồi!</color>"));
    db->CloseConnection();
    EXPECT_EQ(Registered("Items"), 0u);
    // The emptied list stays registered under the file.
    EXPECT_EQ(DBManager::GetRegistry().m_dictDBManager.count(DBManager::GetDBLocation("Items")), 1u);
    db->CloseConnection();
    EXPECT_TRUE(logs_.Contains("<color=green>Kết nối đã đóng rồi!</color>"));
    db->ReOpenConnection("pw");
    EXPECT_TRUE(logs_.Contains("Thêm mới ở ReOpenConnection"));
    EXPECT_EQ(Registered("Items"), 1u);
    EXPECT_EQ(FirstItem(*db), "packaged");
    // Reopening an open manager keeps its single registry entry.
    logs_.Clear();
    db->ReOpenConnection("pw");
    EXPECT_FALSE(logs_.Contains("Thêm mới ở ReOpenConnection"));
    EXPECT_EQ(Registered("Items"), 1u);
    // ReOpenConnection does not test the password; the next read does.
    db->ReOpenConnection("wrong");
    EXPECT_THROW(FirstItem(*db), SqliteError);
}

TEST_F(DBManagers, TemporaryCloseAndReopenOfAFile) {
    auto a = DBManager::CreateDBManager("Items", "pw");
    auto b = DBManager::CreateDBManager("Items", "pw");
    EXPECT_EQ(DBManager::CloseConnectionTemporarily("Other"), std::nullopt);
    auto kept = DBManager::CloseConnectionTemporarily("Items");
    ASSERT_TRUE(kept);
    // The managers come back in the order they were opened.
    EXPECT_EQ(*kept, (std::vector<DBManager*>{a.get(), b.get()}));
    EXPECT_FALSE(a->IsConnection() || b->IsConnection());
    // The whole entry is gone here, whereas CloseConnection leaves an empty list behind.
    EXPECT_EQ(DBManager::GetRegistry().m_dictDBManager.count(DBManager::GetDBLocation("Items")), 0u);
    DBManager::ReopenClosedConnectionsTemporarily("Items", kept, "pw");
    EXPECT_EQ(FirstItem(*b), "packaged");
    EXPECT_EQ(Registered("Items"), 2u);
    // A nullopt, which is what closing gives for a file nobody has open, makes the reopen do
    // nothing. The two calls can therefore be paired without a check between them.
    DBManager::ReopenClosedConnectionsTemporarily("Items", std::nullopt, "pw");
    EXPECT_EQ(Registered("Items"), 2u);
}

TEST_F(DBManagers, CloseAllAndDelete) {
    PackResource("Database/More", "CREATE TABLE m (x);");
    auto a = DBManager::CreateDBManager("Items", "pw");
    auto m = DBManager::CreateDBManager("More", "pw");
    DBManager::CloseAllConnection("Items");
    EXPECT_FALSE(a->IsConnection());
    EXPECT_TRUE(m->IsConnection());
    // Reopened so that the call without a name has managers of two different files to close.
    a->ReOpenConnection("pw");
    DBManager::CloseAllConnection();
    EXPECT_FALSE(a->IsConnection() || m->IsConnection());
    EXPECT_TRUE(DBManager::GetRegistry().m_dictDBManager.empty());

    m->ReOpenConnection("pw");
    // The file is deleted with a manager still open on it, so the delete has to close that manager
    // as well.
    DBManager::DeleteDB("More");
    EXPECT_FALSE(m->IsConnection());
    EXPECT_FALSE(fs::exists(DBManager::GetDBLocation("More")));
    logs_.Clear();
    // Deleting a file that is already gone is logged and does not throw.
    DBManager::DeleteDB("More");
    EXPECT_TRUE(logs_.Contains("File không tồn tại để delete!"));
    EXPECT_TRUE(fs::exists(DBManager::GetDBLocation("Items")));
}

TEST_F(DBManagers, ANewWorldStartsWithAnEmptyRegistry) {
    auto db = DBManager::CreateDBManager("Items", "pw");
    RestartWorld();
    // The old world's registry closed its managers when it went.
    EXPECT_FALSE(db->IsConnection());
    EXPECT_TRUE(DBManager::GetRegistry().m_dictDBManager.empty());
    // This manager outlives the registry that listed it, so its destruction has to work without an
    // entry to remove.
    db.reset();
    auto again = DBManager::CreateDBManager("Items", "pw");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(FirstItem(*again), "packaged");
}

}  // namespace
