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

// Builds databases from SQL scripts, both through DatabasePacker and by running the packdb command
// as a child process. Scripts are written to the scratch folder, Run sends both output streams of
// the command to one file there, and Output reads that file back, so it shows the latest run only.
// The tests check that a packed file installs like a packaged copy, that errors name their source,
// and that a refused run leaves the scripts and an earlier output as they were.
class Packer : public StorageTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = scratchDir_.Str() + "/" + name;
        // The temporary stream is closed by the end of the statement, so the text is on disk
        // before the packer reads it.
        std::ofstream(path) << text;
        return path;
    }
    int Run(const std::string& args) {
        std::string command =
            std::string(THORNVALE_BIN_DIR) + "/packdb " + args + " > " + scratchDir_.Str() + "/out.txt 2>&1";
        // The result is a wait status, not an exit code, and has to be unpacked. A command that
        // did not exit normally gives -1, which no expected code equals. The arguments pass
        // through the shell unquoted, so a path with spaces would be split.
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
    // One source may hold several statements, and all of them must run. The doubled quote is SQL's
    // escape, so the stored name is "it's".
    packer.AddSource(Write("2-rows.sql", "INSERT INTO t VALUES (1, 'it''s'); PRAGMA user_version = 7;"));
    packer.Pack((resourcesDir_.Path() / "Database/Packed").string());
    // No installed file exists yet, so this goes through the set-up, which needs the packed file
    // to be keyed as packaged copies are. The version 7 must survive the copy and the re-key.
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
    // The first source succeeds, so the failure comes when part of the new database has already
    // been built.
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
    // A file that is not an SQL script and a path that does not exist are both refused when added,
    // before any packing.
    EXPECT_THROW(DatabasePacker().AddSource(Write("texts.tsv", "key\ten\n")), std::runtime_error);
    EXPECT_THROW(DatabasePacker().AddSource(scratchDir_.Str() + "/absent.sql"), std::runtime_error);
}

TEST_F(Packer, TheCommandLine) {
    std::string sql = Write("s.sql", "CREATE TABLE t (x); INSERT INTO t VALUES (42);");
    // Neither folder exists beforehand; the command has to create them.
    std::string output = scratchDir_.Str() + "/deep/folder/Out";
    EXPECT_EQ(Run("--output " + output + " " + sql), 0) << Output();
    // Keyed: a plain SQLite reader (no key) sees no database.
    SQLiteConnection plain;
    // Opening succeeds even without the right key, because SQLite does not read the file's content
    // until the first query.
    plain.Open(output, "");
    EXPECT_THROW(plain.GetData("SELECT * FROM t"), SqliteError);

    EXPECT_EQ(Run("--help"), 0);
    EXPECT_NE(Output().find("usage: packdb --output FILE SOURCE..."), std::string::npos);
    // Exit code 2 stands for a wrong command line, and 1 for sources that cannot be packed.
    EXPECT_EQ(Run(sql), 2);                   // no output
    EXPECT_EQ(Run("--output " + output), 2);  // no source
    EXPECT_EQ(Run("--bogus --output " + output + " " + sql), 2);
    EXPECT_EQ(Run("--output " + output + " " + Write("bad.sql", "NOT SQL")), 1);
    EXPECT_NE(Output().find("bad.sql"), std::string::npos);
}

TEST_F(Packer, TheCommandLineRefusesWhatCannotBeASourceAndWritesNothing) {
    const std::string good = "CREATE TABLE t (x);\n";
    fs::create_directories(scratchDir_.Path() / "folder.sql");
    // The folder must exist for the path "sub/../s.sql" to resolve to the script.
    fs::create_directories(scratchDir_.Path() / "sub");
    struct Case {
        const char* name;
        std::string sources;  // the command's sources; "s.sql" holds `text`
        std::string text;
        std::string reported;
        // Most cases keep this default; the first two name the script itself as the output.
        std::string output = "out.db";
    };
    const Case cases[] = {
        {"the output is the source", "s.sql", good, "the output is also a source", "s.sql"},
        {"the output is the source by another name", "sub/../s.sql", good, "the output is also a source",
         "s.sql"},
        {"an empty source", "s.sql", "", "s.sql: is empty"},
        {"a folder", "folder.sql", good, "folder.sql: is not a regular file"},
        {"a NUL byte", "s.sql", good + std::string("INSERT INTO t VALUES (1);\0DROP TABLE t;\n", 40),
         "s.sql:2: holds a NUL byte"},
        {"a surrogate", "s.sql", good + "INSERT INTO t VALUES ('\xED\xA0\x80');\n",
         "s.sql:2: the line is not valid UTF-8"},
        {"an overlong slash", "s.sql", good + "-- \xC0\xAF\n", "s.sql:2: the line is not valid UTF-8"},
        {"an overlong three-byte form", "s.sql", good + "-- \xE0\x80\xAF\n",
         "s.sql:2: the line is not valid UTF-8"},
        {"an overlong four-byte form", "s.sql", good + "-- \xF0\x80\x80\xAF\n",
         "s.sql:2: the line is not valid UTF-8"},
        {"above U+10FFFF", "s.sql", good + "-- \xF4\x90\x80\x80\n", "s.sql:2: the line is not valid UTF-8"},
        {"a sequence cut short", "s.sql", good + "-- \xE1\x80", "s.sql:2: the line is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string source = Write("s.sql", c.text);
        // Removed so that a file left by an earlier case cannot hide or fake a result. Removing a
        // missing file is not an error.
        fs::remove(scratchDir_.Path() / "out.db");
        EXPECT_EQ(
            Run("--output " + scratchDir_.Str() + "/" + c.output + " " + scratchDir_.Str() + "/" + c.sources),
            1);
        EXPECT_NE(Output().find(c.reported), std::string::npos) << Output();
        EXPECT_FALSE(fs::exists(scratchDir_.Path() / "out.db"));
        // Matters most where the output path names the script, since a careless write would
        // replace it.
        std::ifstream in(source, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "the source was changed";
    }
    // Valid text in every script packs.
    std::string texts = Write("t.sql", good + "INSERT INTO t VALUES ('Kiếm Gỗ ⚔ 𝄞');\n");
    EXPECT_EQ(Run("--output " + scratchDir_.Str() + "/out.db " + texts), 0) << Output();
}

}  // namespace
