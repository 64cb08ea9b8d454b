/*
 * Builds the logged-in game that progress tests run in and gives them ways to change its data,
 * restart it and record its events. The constructor copies the packaged databases, points the
 * resources at them, sets the clock and then logs in. A restart repeats the last three steps on a
 * new world.
 */
#include "tests/progress/ProgressTest.h"

#include <filesystem>

#include "foundation/events/EventDispatcher.h"
#include "platform/core/World.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "storage/db/DatabasePacker.h"
#include "storage/savegame/SaveGame.h"

namespace fs = std::filesystem;

namespace thornvale::test {

namespace {

const char* const kPackaged[] = {"Database/GameData", "Database/Language", "Kovalt/SaveGame/UserData"};
// The game data's sources in the build's order.
const char* const kGameDataSources[] = {"schema",    "characters",  "equipment", "materials",
                                        "adventure", "probability", "shop",      "vip",
                                        "missions",  "gifts",       "misc"};

// The pointer form of any_cast gives null on a mismatch instead of throwing, so other types end as
// "?". The type must match exactly: a const char* also gives "?".
std::string Describe(const std::any& value) {
    if (const int* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (const std::string* s = std::any_cast<std::string>(&value)) return *s;
    return "?";
}

}  // namespace

ProgressTest::ProgressTest() {
    platform::Log::SetConsole(false);
    for (const char* path : kPackaged) {
        // copy_file does not create missing folders, so the parent comes first.
        fs::create_directories((resourcesDir_.Path() / path).parent_path());
        fs::copy_file(fs::path(THORNVALE_BIN_DIR) / path, resourcesDir_.Path() / path);
    }
    GetWorld().GetResources().SetFolder(resourcesDir_.Path());
    SetNow(Start());
    Login();
}

ProgressTest::~ProgressTest() {
    Kovalt::SaveGame::SaveGame::Logout();
    platform::Log::SetConsole(true);
}

void ProgressTest::PackGameData(const std::string& changesSql) {
    Kovalt::DatabasePacker packer;
    for (const char* name : kGameDataSources)
        packer.AddSource(std::string(THORNVALE_SOURCE_DIR) + "/content/gamedata/" + name + ".sql");
    // Added last so that a test's UPDATE or DELETE finds the rows it changes.
    packer.AddSql("test changes", changesSql);
    packer.Pack((resourcesDir_.Path() / "Database/GameData").string());
}

void ProgressTest::RestartGame() {
    // The clock belongs to the world that Restart replaces, so its time is read first and put back
    // before the login.
    platform::DateTime now = GetWorld().GetClock().Now();
    Kovalt::SaveGame::SaveGame::Logout();
    Restart();
    GetWorld().GetResources().SetFolder(resourcesDir_.Path());
    SetNow(now);
    Login();
}

void ProgressTest::Login() {
    // ASSERT needs a void function and cannot stand in a constructor, hence this helper. A failure
    // leaves only the helper, not its caller.
    ASSERT_TRUE(Kovalt::SaveGame::SaveGame::Login("guest", "progress-test"));
}

void ProgressTest::SetNow(platform::DateTime now) {
    GetWorld().GetClock().Set(now);
}

void ProgressTest::Follow(EventKey key, const std::string& name, bool persistent) {
    EventDispatcher& bus = persistent ? EventDispatcher::Persistent() : EventDispatcher::Instance();
    std::string label = persistent ? name + "@persistent" : name;
    bus.RegisterListener(key, [this, label](const std::any& a, const std::any& b, const std::any&) {
        std::string entry = label;
        // The second argument is written only when there is a first: 5 and "hp" give "name(5,hp)".
        if (a.has_value()) entry += "(" + Describe(a) + (b.has_value() ? "," + Describe(b) : "") + ")";
        events_.push_back(entry);
    });
}

void ProgressTest::StartAsVuro() {
    ASSERT_TRUE(CharacterDI::UnlockCharacter("vuro"));
    ASSERT_TRUE(CharacterDI::SelectedCharacter("vuro"));
}

void ProgressTest::SetLevel(int level) {
    // A level is stored as the experience at which it starts, and it is written for vuro whoever
    // is selected.
    ProgressStore::Save("vuro/Character Level", CharacterLevelDM{CharacterLevelDI::GetExpOfLevel(level)});
}

}  // namespace thornvale::test
