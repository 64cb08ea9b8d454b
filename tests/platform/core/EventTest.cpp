/*
 * Exercises the two callback lists: Event, which keeps its listeners between invokes, and OneShot,
 * which empties itself when it runs. The tests register lambdas that write into local counters or
 * vectors, invoke, and then compare that record, so both the order and the number of calls are
 * fixed. Some callbacks throw or change the list while it is running, and the calls after them
 * must still come out as stated.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"

using namespace platform;

TEST(EventList, PersistentListenersRunFirstAndCanBeSwitchedOff) {
    Event<int> e;
    std::vector<std::string> calls;
    e.AddListener([&](int v) { calls.push_back("runtime1:" + std::to_string(v)); });
    int p0 = e.AddPersistentListener([&](int) { calls.push_back("persistent0"); });
    e.AddPersistentListener([&](int) { calls.push_back("persistent1"); });
    e.AddListener([&](int) { calls.push_back("runtime2"); });
    e.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent0", "persistent1", "runtime1:5", "runtime2"}));

    calls.clear();
    e.SetPersistentListenerEnabled(p0, false);
    e.RemoveAllListeners();  // runtime listeners only
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent1"}));
}

TEST(EventList, FailingListenerIsLoggedAndOthersStillRun) {
    LogCapture logs;
    Event<> e;
    int ran = 0;
    e.AddListener([] { throw std::runtime_error("listener broke"); });
    e.AddListener([&] { ++ran; });
    e.Invoke();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(logs.ContainsSubstring("listener broke"));
}

TEST(EventList, RemovingByTokenAndChangesDuringInvoke) {
    Event<> e;
    int a = 0, b = 0;
    ListenerToken tb;
    e.AddListener([&] {
        ++a;
        e.RemoveListener(tb);  // takes effect from the next invoke
    });
    // The first listener captured tb by reference, so it sees the token assigned here although it
    // was registered earlier.
    tb = e.AddListener([&] { ++b; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(a, 2);
    // The first invoke still reaches this listener after its removal; the second does not, and
    // removing the same token again does no harm.
    EXPECT_EQ(b, 1);
}

TEST(OneShotChain, RunsOnceInOrderAndEmptiesEvenWhenOneFails) {
    LogCapture logs;
    OneShot<> chain;
    std::vector<int> order;
    chain += [&] { order.push_back(1); };
    chain += [&] { throw std::runtime_error("x"); };
    chain += [&] { order.push_back(3); };
    chain.Invoke();
    chain.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(chain.Empty());
}

TEST(OneShotChain, WhatACallbackAddsWhileItRunsIsEmptiedWithIt) {
    OneShot<int> chain;
    std::vector<int> heard;
    chain += [&](int n) {
        heard.push_back(n);
        chain += [&](int m) { heard.push_back(100 + m); };
    };
    chain.Invoke(1);
    EXPECT_TRUE(chain.Empty());
    chain.Invoke(2);
    // Had the inner callback survived the first run, Invoke(2) would have added 102.
    EXPECT_EQ(heard, std::vector<int>{1});
}
