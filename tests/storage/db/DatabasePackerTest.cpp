// The packer that builds the packaged databases, as a library and as the build's command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "storage/db/DBManager.h"
#include "storage/db/DatabasePacker.h"
#include "storage/db/SQLiteConnection.h"
#include "tests/storage/StorageTest.h"

using namespace Kovalt;
using thornvale::test::StorageTest;
namespace fs = std::filesystem;

namespace {

class Packer : public StorageTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = scratchDir_.Str() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    int Run(const std::string& args) {
        std::string command =
            std::string(THORNVALE_BIN_DIR) + "/packdb " + args + " > " + scratchDir_.Str() + "/out.txt 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() {
        std::ifstream in(scratchDir_.Str() + "/out.txt");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

TEST_F(Packer, SourcesRunInOrderIntoADatabaseThatSetsUpLikeAPackagedCopy) {
    DatabasePacker packer;
    packer.AddSource(Write("1-schema.sql", "CREATE TABLE t (id INTEGER, name TEXT);"));
    packer.AddSource(Write("2-rows.sql", "INSERT INTO t VALUES (1, 'it''s'); PRAGMA user_version = 7;"));
    packer.Pack((resourcesDir_.Path() / "Database/Packed").string());
    auto db = DBManager::CreateDBManager("Packed", "install");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetVersion(), 7);
    EXPECT_EQ(db->GetObject<std::string>("SELECT name FROM t WHERE id = 1"), "it's");
    EXPECT_TRUE(FilesStartingWith((resourcesDir_.Path() / "Database").string(), "Packed.").empty());
}

TEST_F(Packer, AFailingSourceIsNamedAndTheOldOutputStays) {
    std::string output = scratchDir_.Str() + "/out.db";
    DatabasePacker good;
    good.AddSql("good", "CREATE TABLE kept (x);");
    good.Pack(output);
    auto before = fs::file_size(output);

    DatabasePacker bad;
    bad.AddSql("schema.sql", "CREATE TABLE a (x);");
    bad.AddSql("rows.sql", "INSERT INTO missing VALUES (1);");
    try {
        bad.Pack(output);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("rows.sql: no such table: missing", 0), 0u) << e.what();
    }
    EXPECT_EQ(fs::file_size(output), before);
    EXPECT_FALSE(fs::exists(output + ".packing"));
    EXPECT_THROW(DatabasePacker().AddSource(Write("texts.tsv", "key\ten\n")), std::runtime_error);
    EXPECT_THROW(DatabasePacker().AddSource(scratchDir_.Str() + "/absent.sql"), std::runtime_error);
}

TEST_F(Packer, TheCommandLine) {
    std::string sql = Write("s.sql", "CREATE TABLE t (x); INSERT INTO t VALUES (42);");
    std::string output = scratchDir_.Str() + "/deep/folder/Out";
    EXPECT_EQ(Run("--output " + output + " " + sql), 0) << Output();
    // Keyed: a plain SQLite reader (no key) sees no database.
    SQLiteConnection plain;
    plain.Open(output, "");
    EXPECT_THROW(plain.GetData("SELECT * FROM t"), SqliteError);

    EXPECT_EQ(Run("--help"), 0);
    EXPECT_NE(Output().find("usage: packdb --output FILE SOURCE..."), std::string::npos);
    EXPECT_EQ(Run(sql), 2);                   // no output
    EXPECT_EQ(Run("--output " + output), 2);  // no source
    EXPECT_EQ(Run("--bogus --output " + output + " " + sql), 2);
    EXPECT_EQ(Run("--output " + output + " " + Write("bad.sql", "NOT SQL")), 1);
    EXPECT_NE(Output().find("bad.sql"), std::string::npos);
}

}  // namespace
