// langsql, the build step that turns the language sheets into SQL: good sheets become tables, and
// every mistake stops the build with the file and line it is in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/storage/content/SqlReader.h"
#include "tests/support/TestWorld.h"

namespace {

using thornvale::test::TempDir;
using thornvale::test::content::SqlReader;

// Runs the langsql program as a separate process on sheets written to a temporary folder, and
// judges it by its exit status, its printed text and the SQL it leaves behind. LangSql does the
// whole round for a list of sheets and returns the three in a Run. The first test loads the SQL
// into an in-memory database and reads the texts back, while the others expect status 1, a message
// that names the mistake, and no SQL. The last test also builds commands of its own, because there
// the output path is what is being tested.
struct Run {
    // The exit code, or -1 when the program did not end by exiting, so a crash is not taken for a
    // refusal with status 1.
    int status;
    std::string output;  // what langsql printed
    std::string sql;     // what it wrote
};

// The output path comes first on the command line and the sheets follow in the order given, which
// matters where one sheet is compared with an earlier one.
Run LangSql(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& sheets) {
    std::string command = std::string(THORNVALE_BIN_DIR) + "/langsql " + (dir.Path() / "out.sql").string();
    for (const auto& [name, content] : sheets) {
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the program reads it. Binary mode keeps bytes such as \r\n as the test wrote them.
        std::ofstream(dir.Path() / name, std::ios::binary) << content;
        command += " " + (dir.Path() / name).string();
    }
    std::string log = (dir.Path() / "log.txt").string();
    // The redirection of errors comes after that of the output, so both end up in the log.
    int status = std::system((command + " > " + log + " 2>&1").c_str());
    // A file that does not exist reads as an empty string, so an empty sql stands for no file as
    // well as for an empty one.
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(log), read((dir.Path() / "out.sql").string())};
}

TEST(LangSql, TurnsSheetsIntoTablesWithTheirTextsUnescaped) {
    TempDir dir;
    // The doubled backslashes are C++ escapes: the sheet itself holds a backslash and an n, which
    // langsql must turn into a line break. The second sheet starts with a byte order mark, ends
    // its lines with \r\n and closes with a blank line.
    auto run =
        LangSql(dir, {{"ui.tsv", "key\ten\tvi\nhello\tHi, it's me\tChào\\nbạn\nback\\slash\ta\\\\b\tc\\td\n"},
                      {"name.tsv", "\xEF\xBB\xBFkey\ten\tvi\r\nvk_1\tWooden Sword\tKiếm Gỗ\r\n\r\n"}});
    ASSERT_EQ(run.status, 0) << run.output;
    auto db = SqlReader::InMemory();
    db->Execute(run.sql);
    // Ordering by rowid gives the rows in the order they were inserted, which the indexes below
    // rely on.
    auto ui = db->Run("SELECT key, en, vi FROM ui ORDER BY rowid");
    ASSERT_EQ(ui.rows.size(), 2u);
    EXPECT_EQ(ui.rows[0][1].text, "Hi, it's me");
    EXPECT_EQ(ui.rows[0][2].text, "Chào\nbạn");
    EXPECT_EQ(ui.rows[1][0].text, "back\\slash");  // keys are taken as written
    EXPECT_EQ(ui.rows[1][1].text, "a\\b");
    EXPECT_EQ(ui.rows[1][2].text, "c\td");
    // A byte order mark kept in the header would spoil the column name key, and a \r kept at the
    // line end would show up in the last text.
    EXPECT_EQ(db->Run("SELECT vi FROM name WHERE key = 'vk_1'").rows[0][0].text, "Kiếm Gỗ");
}

TEST(LangSql, RefusesMistakesWithTheirPlace) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> sheets;
        std::string reported;
    };
    const std::vector<Case> cases = {
        {{{"ui.tsv", "key\ten\tvi\na\tA\tÁ\na\tB\tB\n"}}, "ui.tsv:3: the key 'a' appears twice"},
        {{{"ui.tsv", "id\ten\tvi\n"}}, "ui.tsv:1: the header must be \"key\""},
        {{{"ui.tsv", "key\ten\tvi\na\tA\n"}}, "ui.tsv:2: 2 fields where the header has 3"},
        {{{"ui.tsv", "key\ten\tvi\na\tA\t\n"}}, "ui.tsv:2: the key 'a' has no text in column vi"},
        {{{"ui.tsv", "key\ten\tvi\na\tA\\q\tB\n"}}, "unknown escape \\q"},
        {{{"ui.tsv", "key\ten\ten\n"}}, "the language 'en' appears twice"},
        {{{"ui.tsv", "key\ten\tvi\n"}, {"name.tsv", "key\ten\n"}},
         "name.tsv:1: every sheet carries the same columns"},
        {{{"ui.tsv", "key\ten\tvi\n a\tA\tB\n"}},
         "ui.tsv:2: the key is empty or starts or ends with a space"},
        {{{"ui.tsv", "key\ten\tvi\na\t\xff\tB\n"}}, "ui.tsv:2: the line is not valid UTF-8"},
        {{{"Bad Name.tsv", "key\ten\n"}}, "the sheet name must be a plain lower-case table name"},
        {{{"ui.tsv", "key\tEN; DROP\n"}}, "is not a language code"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so SQL or sheets from an earlier one cannot be mistaken for
        // its own.
        TempDir dir;
        auto run = LangSql(dir, c.sheets);
        EXPECT_EQ(run.status, 1) << c.reported;
        EXPECT_NE(run.output.find(c.reported), std::string::npos)
            << "expected: " << c.reported << "\ngot: " << run.output;
        EXPECT_TRUE(run.sql.empty()) << "a failed conversion writes nothing";
    }
}

TEST(LangSql, RefusesSheetsThatCannotBeSourcesAndWritesNothing) {
    const std::string header = "key\ten\n";
    struct Case {
        const char* name;
        std::string sheet;  // the text of ui.tsv
        std::string reported;
    };
    const Case cases[] = {
        {"an empty sheet", "", "ui.tsv: is empty"},
        {"a NUL byte", header + std::string("a\tA\0B\nb\tB\n", 10), "ui.tsv:2: holds a NUL byte"},
        {"a surrogate", header + "a\t\xED\xB0\x80\n", "ui.tsv:2: the line is not valid UTF-8"},
        {"an overlong form", header + "a\t\xE0\x81\x81\n", "ui.tsv:2: the line is not valid UTF-8"},
        {"above U+10FFFF", header + "a\tA\nb\t\xF5\x80\x80\x80\n", "ui.tsv:3: the line is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto run = LangSql(dir, {{"ui.tsv", c.sheet}});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        EXPECT_TRUE(run.sql.empty());
    }
    // The output is one of the sheets (under any name), or a sheet is a folder.
    TempDir dir;
    // This sheet is valid, so the refusals below can only come from the paths.
    const auto sheet = dir.Path() / "ui.tsv";
    const std::string text = header + "a\tA\n";
    std::ofstream(sheet, std::ios::binary) << text;
    std::filesystem::create_directories(dir.Path() / "name.tsv");
    // The folder has to exist for the path sub/../ui.tsv to lead back to the sheet.
    std::filesystem::create_directories(dir.Path() / "sub");
    const std::string tool = std::string(THORNVALE_BIN_DIR) + "/langsql ";
    const std::string log = (dir.Path() / "log.txt").string();
    struct Command {
        std::string args;
        std::string reported;
    };
    // The second command spells the sheet's path in another way, so comparing the two paths as
    // text would not show that they are the same file.
    const Command commands[] = {
        {sheet.string() + " " + sheet.string(), "the output is also a sheet"},
        {(dir.Path() / "sub/../ui.tsv").string() + " " + sheet.string(), "the output is also a sheet"},
        {(dir.Path() / "out.sql").string() + " " + (dir.Path() / "name.tsv").string(),
         "is not a regular file"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.args);
        int status = std::system((tool + c.args + " > " + log + " 2>&1").c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
        std::ifstream out(log);
        std::string output(std::istreambuf_iterator<char>(out), {});
        EXPECT_NE(output.find(c.reported), std::string::npos) << output;
        // Reads the sheet again after each command, since a program that opened its output too
        // early would already have emptied it.
        std::ifstream in(sheet, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "the sheet was replaced";
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.sql"));
    }
}

}  // namespace
