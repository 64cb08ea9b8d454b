// Energy: its maximum, spending and grants, and the recovery clock with its catch-up.
#include <gtest/gtest.h>

#include "foundation/events/EventID.h"
#include "foundation/utility/StringFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "progress/energy/EnergyDI.h"
#include "progress/energy/EnergyManager.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "storage/savegame/DatabaseAPI.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::Globalization::StringFormat;
using Kovalt::SaveGame::DatabaseAPI;
using platform::DateTime;
using thornvale::test::ProgressTest;

namespace {

// Checks how energy is spent, granted and won back over time, against a stored document that holds
// the amount and the time of the last recovery. A test writes that document with Store, starts an
// EnergyManager where the timer matters, then acts through EnergyDI and reads back the amount, the
// age of the stamp and the timer. The manager catches up as soon as it is added, so the document
// has to be stored before StartManager is called. The expected numbers rest on 5 energy for each
// 300 s period, and the derived fixtures differ in the maximum their game data gives.
class EnergyFixture : public ProgressTest {
protected:
    // The energy document: `energy`, last recovery `secondsAgo` before now.
    void Store(int energy, int secondsAgo) {
        // Saving past EnergyDI posts no energy event, so a test can set a new state after Follow
        // and still expect an empty event list.
        ProgressStore::Save(
            EnergyDI::kPath,
            EnergyDM{energy, StringFormat::DateTimeToString(Now().AddSeconds(-secondsAgo),
                                                            StringFormat::DateTimeFormat::DateAndTime)});
    }
    DateTime Now() { return GetWorld().GetClock().Now(); }
    // Asks EnergyDI for the stamp instead of reading the document, so the handling of an
    // unreadable stamp is covered too. The cast drops any fraction of a second.
    int SecondsSinceRecovery() {
        return static_cast<int>((Now() - EnergyDI::GetLastTimeRecovery()).TotalSeconds());
    }
    // No frame has to run before the pointer is used: the tests read the caught-up energy and the
    // timer straight after this returns.
    EnergyManager* StartManager() {
        auto* holder = GetWorld().CreateGameObject("Energy Manager");
        return holder->AddComponent<EnergyManager>();
    }
};

// The game data's level 1 holds 10 energy, so the maximum at level 1 is 30.
class Energy : public EnergyFixture {};

TEST_F(Energy, TheMaximumIsTwentyPlusTheLevelRowsUpToTheLevel) {
    StartAsVuro();
    EXPECT_EQ(EnergyDI::CalculateEnergyMax(1), 30);
    // Level 1 gives 20 + 10 = 30, so the rows of levels 2 to 20 add 19 between them.
    EXPECT_EQ(EnergyDI::CalculateEnergyMax(20), 49);
    EXPECT_EQ(EnergyDI::EnergyMax(), 30);
    // With nothing stored yet, the default is 20 energy, which is below the maximum of 30 at this
    // level.
    EXPECT_EQ(EnergyDI::Energy(), 20);
    EXPECT_EQ(DatabaseAPI::LoadUserData("Energy"),
              R"({"energy":20,"lastTimeRecovery":"06-11-1997 07:15:00"})");
}

TEST_F(Energy, SpendingAndGrantsPostTheMaximumAndTheEnergyOnBothBuses) {
    StartAsVuro();
    Follow(EventID::Inventory::OnEnergyChanged, "Energy");
    Follow(EventID::Inventory::OnEnergyChanged, "Energy", true);
    Store(30, 100);

    // Spending nothing succeeds but posts no event, and it must not be mistaken for a refusal.
    EXPECT_TRUE(EnergyDI::MinusEnergy(0));
    EXPECT_TRUE(events_.empty());
    ASSERT_TRUE(EnergyDI::MinusEnergy(5));
    EXPECT_EQ(SecondsSinceRecovery(), 0);  // the period starts again from the spend
    EXPECT_EQ(UserActionHistoryDI::GetValue("su dung/energy"), 5);
    // A grant is not capped: 25 + 50 gives 75 against a maximum of 30. Each change is posted once
    // per bus, the persistent one second, with the maximum before the new amount.
    EnergyDI::PlusEnergy(50);
    EXPECT_EQ(EnergyDI::Energy(), 75);
    EXPECT_EQ(events_, (std::vector<std::string>{"Energy(30,25)", "Energy@persistent(30,25)", "Energy(30,75)",
                                                 "Energy@persistent(30,75)"}));

    events_.clear();
    // Refusals come in three forms here: more than is held, a negative spend and a negative grant.
    // None of them may touch the amount, the stamp or the buses, which is why the age is still 100
    // s afterwards.
    Store(5, 100);
    EXPECT_FALSE(EnergyDI::MinusEnergy(6));
    EXPECT_FALSE(EnergyDI::MinusEnergy(-5));
    EnergyDI::PlusEnergy(-5);
    EXPECT_EQ(EnergyDI::Energy(), 5);
    EXPECT_EQ(SecondsSinceRecovery(), 100);
    EXPECT_TRUE(events_.empty());
}

TEST_F(Energy, SpendingAboveTheMaximumLeavesTheRecoveryClockAlone) {
    StartAsVuro();
    Store(70, 1000);
    // 70 - 5 = 65 is still over the maximum of 30, so no recovery period begins and the old stamp
    // stays. In the test before, 30 - 5 falls below the maximum and the stamp is renewed.
    ASSERT_TRUE(EnergyDI::MinusEnergy(5));
    EXPECT_EQ(EnergyDI::Energy(), 65);
    EXPECT_EQ(SecondsSinceRecovery(), 1000);
}

TEST_F(Energy, AStampThatNoLongerParsesCountsAsNow) {
    // An unreadable stamp read as now means no time has passed, so it can't yield a burst of
    // recovered energy. The log names the field that failed.
    ProgressStore::Save(EnergyDI::kPath, EnergyDM{10, "yesterday-ish"});
    EXPECT_EQ(SecondsSinceRecovery(), 0);
    EXPECT_TRUE(logs_.ContainsSubstring("lastTimeRecovery"));
}

// The manager's cases, with a maximum of 20 at every level (the base alone).
class EnergyRecovery : public EnergyFixture {
protected:
    void SetUp() override {
        // The data is packed before the game starts, so that the start already works with the
        // changed level rows.
        PackGameData("UPDATE character_level SET energy = 0;");
        StartAsVuro();
    }
};

TEST_F(EnergyRecovery, TheFirstStartFillsTheDefaultDocumentToTheMaximum) {
    // This is the stamp of the default document, decades before now. The catch-up therefore covers
    // far more periods than are needed, and the cap stops it at 20.
    ProgressStore::Save(EnergyDI::kPath, EnergyDM{5, "06-11-1997 07:15:00"});
    EnergyManager* manager = StartManager();
    EXPECT_EQ(EnergyDI::Energy(), 20);
    EXPECT_FALSE(manager->IsTimerRunning());
}

TEST_F(EnergyRecovery, TheCatchUpGivesEveryWholePeriodAndKeepsThePartPeriod) {
    // 899 s hold two periods of 300 s, so 12 + 10 = 22 is cut to 20. The stamp moves on by 600 s,
    // which leaves 299 s.
    Store(12, 899);
    EnergyManager* manager = StartManager();
    EXPECT_EQ(EnergyDI::Energy(), 20);  // 2 periods, capped at the maximum
    EXPECT_FALSE(manager->IsTimerRunning());
    EXPECT_EQ(SecondsSinceRecovery(), 299);  // moved on by the two whole periods only
}

TEST_F(EnergyRecovery, AnOverduePeriodIsGivenByTheTimerAfterTheSecondLeft) {
    Store(10, 299);
    EnergyManager* manager = StartManager();
    EXPECT_EQ(EnergyDI::Energy(), 10);
    EXPECT_TRUE(manager->IsTimerRunning());
    EXPECT_EQ(manager->GetTimeRemainingToRecovery(), 1);
    // The two runs straddle the 1 s that is left: at 0.9 s nothing has been given, at 1.1 s the 5
    // energy are there and a full period of 300 s begins.
    GetWorld().RunFor(0.9);
    EXPECT_EQ(EnergyDI::Energy(), 10);
    GetWorld().RunFor(0.2);
    EXPECT_EQ(EnergyDI::Energy(), 15);
    EXPECT_TRUE(logs_.Contains("Recovery Energy"));
    EXPECT_TRUE(manager->IsTimerRunning());
    EXPECT_EQ(manager->GetTimeRemainingToRecovery(), 300);
    GetWorld().RunFor(300.1);
    // 15 + 5 reaches the maximum of 20, so the timer is not started again.
    EXPECT_EQ(EnergyDI::Energy(), 20);
    EXPECT_FALSE(manager->IsTimerRunning());
}

TEST_F(EnergyRecovery, SpendingRestartsThePeriodAndNeverLeavesTwoTimers) {
    // At the maximum the age of the stamp has no effect: 5000 s give nothing and no timer runs.
    Store(20, 5000);
    EnergyManager* manager = StartManager();
    EXPECT_FALSE(manager->IsTimerRunning());
    ASSERT_TRUE(EnergyDI::MinusEnergy(5));
    EXPECT_TRUE(manager->IsTimerRunning());
    EXPECT_EQ(manager->GetTimeRemainingToRecovery(), 300);

    GetWorld().RunFor(200);
    ASSERT_TRUE(EnergyDI::MinusEnergy(5));  // 200 s into the period: it starts again
    ASSERT_TRUE(EnergyDI::MinusEnergy(5));  // and again at once
    EXPECT_EQ(manager->GetTimeRemainingToRecovery(), 300);
    // A timer left over from the first spend would fire 100 s into this wait, and one left from
    // the second spend would give 5 more at its end. Staying at 5 here and reaching exactly 10
    // next rules out both.
    GetWorld().RunFor(299);
    EXPECT_EQ(EnergyDI::Energy(), 5);
    GetWorld().RunFor(1.1);
    EXPECT_EQ(EnergyDI::Energy(), 10);  // one timer gave one recovery
    GetWorld().RunFor(299);
    EXPECT_EQ(EnergyDI::Energy(), 10);
}

TEST_F(EnergyRecovery, AGrantReachingTheMaximumStopsTheTimerAndAPackMayGoBeyond) {
    Store(20, 0);
    EnergyManager* manager = StartManager();
    ASSERT_TRUE(EnergyDI::MinusEnergy(5));
    EXPECT_TRUE(manager->IsTimerRunning());
    // 15 + 5 is exactly the maximum, and that already stops the timer; it does not have to be
    // exceeded.
    EnergyDI::PlusEnergy(5);
    EXPECT_FALSE(manager->IsTimerRunning());
    EnergyDI::PlusEnergy(50);
    EXPECT_EQ(EnergyDI::Energy(), 70);
    ASSERT_TRUE(EnergyDI::MinusEnergy(5));
    EXPECT_EQ(EnergyDI::Energy(), 65);
    EXPECT_FALSE(manager->IsTimerRunning());
    // Two whole periods pass above the maximum and change nothing: 65 is neither raised nor cut
    // back to 20.
    GetWorld().RunFor(600);
    EXPECT_EQ(EnergyDI::Energy(), 65);
}

TEST_F(EnergyRecovery, ASecondManagerDestroysItselfAndTheFirstOutlivesSceneLoads) {
    // The scene builder is empty, so a manager found after the load can only be the one that was
    // carried over.
    GetWorld().Scenes().Register("Next", [](platform::World&, platform::Scene&) {});
    Store(10, 0);
    EnergyManager* first = StartManager();
    EXPECT_EQ(EnergyManager::Instance(), first);
    StartManager();
    // The duplicate is counted only after a frame has run, which gives its removal time to take
    // effect.
    GetWorld().RunFrames(1);
    EXPECT_TRUE(logs_.ContainsSubstring("Chỉ nên có một EnergyManager ---> xóa"));
    EXPECT_EQ(GetWorld().FindObjectsOfType<EnergyManager>().size(), 1u);

    GetWorld().Scenes().LoadScene("Next");
    GetWorld().RunFrames(3);
    ASSERT_EQ(EnergyManager::Instance(), first);
    EXPECT_TRUE(first->IsTimerRunning());

    GetWorld().Destroy(first->GetGameObject());
    GetWorld().RunFrames(1);
    EXPECT_EQ(EnergyManager::Instance(), nullptr);
    // The manager must drop its listener on the persistent bus when it is destroyed, since that
    // bus outlives it and would otherwise call into a dead object.
    EXPECT_EQ(EventDispatcher::Persistent().ListenerCount(EventID::Inventory::OnEnergyChanged), 0);
}

// A maximum of 100 at level 1, so long absences are not hidden by the cap.
class EnergyLongAbsence : public EnergyFixture {
protected:
    void SetUp() override {
        PackGameData(
            "UPDATE character_level SET energy = 0; UPDATE character_level SET energy = 80 WHERE level = 1;");
        StartAsVuro();
    }
};

TEST_F(EnergyLongAbsence, AnHourAwayRecoversTwelvePeriodsAtOnce) {
    // 3720 s are twelve periods and 120 s over: 12 x 5 = 60 energy, and 300 - 120 = 180 s until
    // the next.
    Store(0, 3600 + 120);
    EnergyManager* manager = StartManager();
    EXPECT_EQ(EnergyDI::Energy(), 60);
    EXPECT_EQ(manager->GetTimeRemainingToRecovery(), 180);
}

TEST_F(EnergyLongAbsence, AnHourSuspendedWhileRunningRecoversEveryPeriodWhenTheTimerEnds) {
    Store(0, 0);
    EnergyManager* manager = StartManager();
    ASSERT_TRUE(manager->IsTimerRunning());
    // The process sleeps: the wall clock moves on an hour while the real-time wait does not.
    SetNow(GetWorld().GetClock().Now().AddSeconds(3600));
    // The timer still waits out its own 300 s although the clock has jumped. When it ends, the
    // gain is worked out from the stamp: 3600 + 300 s are 13 periods, so 65 energy.
    GetWorld().RunFor(299);
    EXPECT_EQ(EnergyDI::Energy(), 0);
    GetWorld().RunFor(1.1);
    EXPECT_EQ(EnergyDI::Energy(), 65);  // 3900 s: thirteen periods, not one
    EXPECT_EQ(manager->GetTimeRemainingToRecovery(), 300);
}

}  // namespace
