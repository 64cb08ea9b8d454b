/*
 * Starts timers along two routes, from IEUtility without an owner and from ComponentTimerExtension
 * on a component, and checks when their callbacks run. Callbacks capture counters by reference,
 * and each test moves the world's clock with RunFor before reading them. The fixture's host stands
 * for a game object's component, so destroying its object shows which timers are tied to an owner.
 * The remaining tests cover cancelling, a duplicate IEUtility and a callback that throws.
 */
#include <gtest/gtest.h>

#include "foundation/utility/ComponentTimerExtension.h"
#include "foundation/utility/IEUtility.h"
#include "foundation/utility/RoutineExtension.h"
#include "platform/core/World.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::CaseName;
using thornvale::test::WorldTest;

namespace {

using thornvale::test::PrintTo;

struct Host : Component {};

class Timers : public WorldTest {
protected:
    Host* host = nullptr;
    int fired = 0;
    void SetUp() override { host = GetWorld().CreateGameObject("skill")->AddComponent<Host>(); }
};

TEST_F(Timers, ATimeOfZeroRunsInsideTheStartCall) {
    // No frame runs in this test, so the count can rise to 1 only if the callback runs before
    // StartTimer returns, which also leaves the handle already finished.
    auto h1 = IEUtility::StartTimer([&] { ++fired; }, 0, false);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h1.Running());
    ComponentTimerExtension::StartTimer(
        *host, 0, [&] { ++fired; }, true);
    EXPECT_EQ(fired, 2);
}

struct ClockCase {
    const char* name;
    bool realtime;
    bool firesWhilePaused;
};

class TimerClocks : public Timers, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimerClocks, RealTimersRunWhileThePauseHoldsScaledOnes) {
    auto [name, realtime, firesWhilePaused] = GetParam();
    IEUtility::StartTimer([&] { ++fired; }, 1.0f, realtime);
    // Both timers add to the same counter, so 2 means that each route fired once.
    ComponentTimerExtension::StartTimer(
        *host, 1.0f, [&] { ++fired; }, realtime);
    Time::SetTimeScale(0);
    GetWorld().RunFor(0.9);
    EXPECT_EQ(fired, 0);
    // 0.9 + 0.2 = 1.1 s takes real time past the 1 s mark, while scaled time has not moved.
    GetWorld().RunFor(0.2);
    EXPECT_EQ(fired, firesWhilePaused ? 2 : 0);
    Time::SetTimeScale(1);
    GetWorld().RunFor(1.1);
    EXPECT_EQ(fired, 2);  // once each, never repeated
    GetWorld().RunFor(2.0);
    EXPECT_EQ(fired, 2);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimerClocks,
                         ::testing::Values(ClockCase{"real time", true, true},
                                           ClockCase{"scaled time", false, false}),
                         CaseName{});

TEST_F(Timers, AComponentTimerEndsWithItsObjectAndTheGlobalOneSurvivesASceneLoad) {
    GetWorld().Scenes().Register("Next", [](World&, Scene&) {});
    int global = 0;
    ComponentTimerExtension::StartTimer(
        *host, 0.5f, [&] { ++fired; }, false);
    IEUtility::StartTimer([&] { ++global; }, 0.5f, false);
    EXPECT_EQ(IEUtility::Instance().GetGameObject().Name(), "IEnumeratorUtility");
    // The object goes before the 0.5 s are up, so its callback must not run at all.
    GetWorld().Destroy(host->GetGameObject());
    GetWorld().Scenes().LoadScene("Next");
    GetWorld().RunFor(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(global, 1);
}

TEST_F(Timers, StopIfNotNullCancelsAndIgnoresAnEmptyHandle) {
    auto h = ComponentTimerExtension::StartTimer(
        *host, 0.5f, [&] { ++fired; }, false);
    RoutineExtension::StopIfNotNull(RoutineHandle{}, *host);
    RoutineExtension::StopIfNotNull(h, *host);
    GetWorld().RunFor(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(h.Running());
}

TEST_F(Timers, ASecondHostLogsAndRemovesItself) {
    LogCapture logs;
    IEUtility& host1 = IEUtility::Instance();
    Ref<GameObject> extra = GetWorld().CreateGameObject("scene timers");
    extra->AddComponent<IEUtility>();
    EXPECT_TRUE(logs.Contains("Chỉ có một IEnumeratorUtility được tồn tại ---> xóa!"));
    GetWorld().RunFrames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(&IEUtility::Instance(), &host1);
}

TEST_F(Timers, AFailingCallbackIsLogged) {
    LogCapture logs;
    IEUtility::StartTimer([] { throw std::runtime_error("callback broke"); }, 0.1f, true);
    GetWorld().RunFor(0.3);
    EXPECT_TRUE(logs.ContainsSubstring("callback broke"));
    // A second timer shows that the earlier exception did not keep later timers from running.
    IEUtility::StartTimer([&] { ++fired; }, 0.1f, true);
    GetWorld().RunFor(0.3);
    EXPECT_EQ(fired, 1);
}

}  // namespace
