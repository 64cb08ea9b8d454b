/*
 * Tests that preferences survive a restart, that saving goes through a temporary file and that a
 * damaged file does not stop the store from working. Values are set, saved and then read through a
 * store fetched again after Restart, which shows that they came from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/Preferences.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class PreferenceStore : public WorldTest {};

TEST_F(PreferenceStore, ValuesSurviveARestart) {
    auto& prefs = GetWorld().Service<Preferences>();
    EXPECT_FALSE(prefs.HasKey("k"));
    prefs.SetString("k", "v\"'!~");
    prefs.SetInt("n", 42);
    EXPECT_TRUE(prefs.Save());
    Restart();
    auto& again = GetWorld().Service<Preferences>();
    EXPECT_EQ(again.GetString("k", ""), "v\"'!~");
    EXPECT_EQ(again.GetInt("n"), 42);
    // A successful save must leave no temporary file behind.
    for (auto& e : std::filesystem::directory_iterator(dataDir_.Path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(PreferenceStore, TheTemporaryFileHasANameOfItsOwn) {
    // Another writer's temporary file under the name every writer used to share.
    auto& prefs = GetWorld().Service<Preferences>();
    // A folder with something in it cannot be opened as a file or replaced by one, so a save that
    // used this name would fail.
    std::filesystem::create_directories(prefs.FilePath() + ".tmp/held");
    prefs.SetString("k", "v");
    EXPECT_TRUE(prefs.Save());
    Restart();
    EXPECT_EQ(GetWorld().Service<Preferences>().GetString("k", ""), "v");
    EXPECT_TRUE(std::filesystem::exists(GetWorld().Service<Preferences>().FilePath() + ".tmp/held"));
}

TEST_F(PreferenceStore, DamagedFileIsKeptAsideAndReplacedByAnEmptyStore) {
    std::string path = dataDir_.Str() + "/" + Preferences::kFileName;
    // Must be written before the store is first asked for, since that is when the file is read.
    std::ofstream(path) << "{ not json";
    LogCapture logs;
    auto& prefs = GetWorld().Service<Preferences>();
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    int aside = 0;
    // Matches the start of the name only; what follows the dash is left open.
    for (auto& e : std::filesystem::directory_iterator(dataDir_.Path()))
        if (e.path().filename().string().rfind("preferences.json.damaged-", 0) == 0) {
            ++aside;
            std::ifstream in(e.path());
            std::string content((std::istreambuf_iterator<char>(in)), {});
            // The damaged content is kept unchanged, so it can still be recovered by hand.
            EXPECT_EQ(content, "{ not json");
        }
    EXPECT_EQ(aside, 1);
    prefs.SetString("fresh", "1");
    EXPECT_TRUE(prefs.Save());
    Restart();
    EXPECT_EQ(GetWorld().Service<Preferences>().GetString("fresh", ""), "1");
}

}  // namespace
