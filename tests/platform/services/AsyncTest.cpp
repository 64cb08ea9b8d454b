/*
 * Tests waiting on asynchronous operations: delays that count real time, and a race between two
 * operations awaited in a coroutine. Race writes the index of the winner through a pointer, and
 * the tests start at -1 to tell a pending wait from a finished one.
 */
#include <gtest/gtest.h>

#include "platform/services/Async.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class AsyncOps : public WorldTest {};

// Takes the operations by value, so the coroutine holds its own copies while suspended. The
// winner's variable must outlive the wait. Index 0 is the hook, 1 the timeout.
AsyncTask Race(Async<bool> hook, Async<Unit> timeout, int* winner) {
    *winner = co_await FirstOf(hook, timeout);
}

TEST_F(AsyncOps, DelayCompletesOnRealTimeEvenWhenPaused) {
    auto& async = GetWorld().Service<AsyncService>();
    GetWorld().GetTime().SetTimeScale(0);
    auto d = async.Delay(100);
    // With the time scale at 0, scaled time stands still. 50 ms is short of the delay, 50 + 70 =
    // 120 ms is past it.
    GetWorld().RunFor(0.05);
    EXPECT_FALSE(d.IsDone());
    GetWorld().RunFor(0.07);
    EXPECT_TRUE(d.IsDone());
    EXPECT_TRUE(async.Delay(0).IsDone());
}

TEST_F(AsyncOps, FirstOfPicksWhicheverCompletesFirst) {
    auto& async = GetWorld().Service<AsyncService>();
    AsyncSource<bool> hook;
    int winner = -1;
    Race(hook.Operation(), async.Delay(6000), &winner);
    GetWorld().RunFor(1.0);
    EXPECT_EQ(winner, -1);
    hook.SetResult(true);
    // Setting the result resumes the coroutine at once; no frame runs in between.
    EXPECT_EQ(winner, 0);

    AsyncSource<bool> silent;
    int timedOut = -1;
    Race(silent.Operation(), async.Delay(6000), &timedOut);
    GetWorld().RunFor(6.1);
    EXPECT_EQ(timedOut, 1);

    // An operation already done wins over a zero delay.
    int already = -1;
    Race(Async<bool>::Completed(true), async.Delay(0), &already);
    EXPECT_EQ(already, 0);
}

TEST_F(AsyncOps, AbandonedWaitDoesNotLeak) {
    // The coroutine waits for an operation whose source goes away unfinished; its frame is freed.
    int winner = -1;
    {
        AsyncSource<bool> a;
        AsyncSource<Unit> b;
        Race(a.Operation(), b.Operation(), &winner);
    }
    EXPECT_EQ(winner, -1);
}

}  // namespace
