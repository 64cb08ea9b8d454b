#pragma once
// Fixture of the progress tests: a fresh world on a temporary data folder, logged in to a fresh save
// game, whose packaged resources are a temporary folder holding the built databases (the game data can
// be repacked from its sources with changes of a test's own), with the wall clock set and the
// randomness seeded. An event log records what the buses hear, in order.

#include <any>
#include <string>
#include <vector>

#include "foundation/events/EventKey.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace thornvale::test {

class ProgressTest : public WorldTest {
protected:
    ProgressTest();
    ~ProgressTest() override;

    // Repacks the game data from content/gamedata with the SQL run after its own rows. Call before the
    // first game-data read of the test.
    void PackGameData(const std::string& changesSql);
    // Logs out, starts a new world on the same folders and logs in again: a restart of the game.
    void RestartGame();
    void Login();

    static platform::DateTime Start() { return platform::DateTime::FromParts(2025, 3, 14, 10, 0, 0); }
    void SetNow(platform::DateTime now);

    // The events heard on the scene bus (and on the persistent bus when asked), as "name" or
    // "name(arg,arg)" for int and text arguments.
    void Follow(EventKey key, const std::string& name, bool persistent = false);
    std::vector<std::string> events_;

    // Unlocks and selects "vuro", as the intro does.
    void StartAsVuro();
    // Puts vuro at the start of the level, without the level-up grants.
    static void SetLevel(int level);

    TempDir resourcesDir_;
    platform::LogCapture logs_;
};

}  // namespace thornvale::test
