// The cumulative action counters: adding, reading, sums, the daily snapshot, the stored document.
#include <gtest/gtest.h>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "storage/savegame/DatabaseAPI.h"
#include "storage/savegame/SaveGame.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::SaveGame::DatabaseAPI;
using SG = Kovalt::SaveGame::SaveGame;
using thornvale::test::ProgressTest;

namespace {

// Checks the counters that add up a player's actions as numbers under string ids, kept in one
// saved document. PlusValue changes a counter, saves it and then raises an event, so a listener
// can read the new value back. Capture copies chosen counters into a separate document, and the
// live sum minus the copy's sum is the progress since that moment.
class ActionCounters : public ProgressTest {};

TEST_F(ActionCounters, AddingSavesFirstThenAnnounces) {
    // No counter here reaches -1, so a value left at -1 would mean the event did not come. The
    // listener reads the stored counter itself, which is how the test sees that the change came
    // before the event.
    double heard = -1;
    EventDispatcher::Instance().RegisterListener(EventID::UserData::OnUserActionHistoryChanged, [&] {
        heard = UserActionHistoryDI::GetValue(UserActionLibrary::giet_monster);
    });
    EXPECT_EQ(UserActionHistoryDI::GetValue(UserActionLibrary::giet_monster), 0);
    UserActionHistoryDI::PlusValue(UserActionLibrary::giet_monster, 3);
    EXPECT_EQ(heard, 3);
    UserActionHistoryDI::PlusValue(UserActionLibrary::giet_monster, 4.5);
    EXPECT_EQ(heard, 7.5);

    // Adding 0 still makes the entry, saves and announces.
    heard = -1;
    UserActionHistoryDI::PlusValue(UserActionLibrary::online, 0);
    // The event came for "online", but the listener reads the monster counter, hence 7.5 and not
    // 0.
    EXPECT_EQ(heard, 7.5);
    EXPECT_EQ(DatabaseAPI::LoadUserData("UserActionHistiory"),
              R"({"actionHistory":[{"id":"giet/monster","value":7.5},{"id":"online","value":0.0}]})");
}

TEST_F(ActionCounters, SumsCountEachEntryOnceAndSnapshotsSubtractToZero) {
    UserActionHistoryDI::PlusValue("giet/monster", 5);
    UserActionHistoryDI::PlusValue("giet/boss", 2);
    UserActionHistoryDI::PlusValue("online", 100);

    struct {
        std::vector<std::string> ids;
        double sum;
    } cases[] = {{{}, 0},
                 {{"giet/monster"}, 5},
                 {{"giet/monster", "giet/monster"}, 5},
                 {{"giet/boss", "giet/monster", "never counted"}, 7},
                 {{"online", "giet/boss", "giet/monster"}, 107}};
    // A repeated id counts once, 5 and not 10, and an unknown id adds 0: 2 + 5 + 0 = 7.
    for (const auto& c : cases) EXPECT_EQ(UserActionHistoryDI::GetSumValue(c.ids), c.sum) << c.ids.size();

    std::vector<std::string> tracked = {"giet/monster", "never counted", "giet/monster", "online"};
    UserActionHistoryDM snapshot = UserActionHistoryDI::Capture(tracked);
    // Four ids with one repeat give three entries. An id that was never counted still gets an
    // entry of 0.
    ASSERT_EQ(snapshot.actionHistory.size(), 3u);
    EXPECT_EQ(snapshot.actionHistory[1].id, "never counted");
    EXPECT_EQ(snapshot.actionHistory[1].value, 0);
    EXPECT_EQ(UserActionHistoryDI::GetSumValue(tracked) - snapshot.GetSumValue(tracked), 0);
    // The snapshot is not saved and does not follow the live counters.
    UserActionHistoryDI::PlusValue("giet/monster", 1);
    EXPECT_EQ(UserActionHistoryDI::GetSumValue(tracked) - snapshot.GetSumValue(tracked), 1);
    // The live document holds monster, boss and online: capturing "never counted" did not add it
    // there.
    EXPECT_EQ(UserActionHistoryDI::Load().actionHistory.size(), 3u);
}

TEST_F(ActionCounters, CountersKeepCountingPastTwoToThe24AcrossARestart) {
    // From 16777216 on, a 32-bit float no longer holds each whole number: adding 1 rounds back to
    // the same value, so both additions would be lost. The sum therefore needs double precision,
    // in memory and in the stored text.
    SG::UD::SaveJson("UserActionHistiory", R"({"actionHistory":[{"id":"online","value":16777216.0}]})");
    UserActionHistoryDI::PlusValue("online", 1);
    UserActionHistoryDI::PlusValue("online", 1);
    EXPECT_EQ(UserActionHistoryDI::GetValue("online"), 16777218);
    RestartGame();
    EXPECT_EQ(UserActionHistoryDI::GetValue("online"), 16777218);
}

TEST_F(ActionCounters, OnlyTheDocumentPathOlderSavesUseIsRead) {
    // The two paths differ by one letter. Correcting the spelling in the code would make existing
    // counters read as 0.
    SG::UD::SaveJson("UserActionHistory", R"({"actionHistory":[{"id":"online","value":9}]})");
    EXPECT_EQ(UserActionHistoryDI::GetValue("online"), 0);
    SG::UD::SaveJson("UserActionHistiory", R"({"actionHistory":[{"id":"online","value":9}]})");
    EXPECT_EQ(UserActionHistoryDI::GetValue("online"), 9);
}

}  // namespace
