/*
 * Runs coroutines on a Host component and checks when each one resumes, stops or fails. Host's
 * routines mark their progress with a text and the current frame number; the tests start them
 * through StartRoutine, advance the world by known amounts and compare the marks. A routine
 * belongs to the component that started it, and the later tests show which changes to that
 * component or its object end it. The last test covers routines started during teardown, which
 * must not begin at all.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// Mark appends to steps and frames together, so the same index in both describes one event.
// Writing to only one of them would break frameAt, which throws if the index is out of range.
struct Host : Component {
    std::vector<std::string> steps;
    int64_t frameAt(size_t i) const { return frames.at(i); }
    std::vector<int64_t> frames;
    void Mark(std::string s) {
        steps.push_back(std::move(s));
        frames.push_back(GetWorld().GetTime().FrameCount());
    }

    Routine WaitScaled(float s) {
        Mark("begin");
        co_await Seconds(s);
        Mark("end");
    }
    Routine WaitReal(float s) {
        co_await RealSeconds(s);
        Mark("real");
    }
    // Has no end of its own, so a test can tell that something else stopped it.
    Routine Ticker() {
        while (true) {
            Mark("tick");
            co_await NextFrame();
        }
    }
    Routine Child() {
        Mark("child-1");
        co_await NextFrame();
        Mark("child-2");
    }
    Routine Parent() {
        Mark("parent-1");
        // The child is awaited directly, without StartRoutine, so it has no handle of its own and
        // runs as part of the parent's routine.
        co_await Child();
        Mark("parent-2");
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine Phases() {
        co_await EndOfFrame();
        Mark("eof");
        co_await PhysicsStep();
        Mark("physics");
        co_await Frames(3);
        Mark("frames");
        bool flag = false;
        // Each check flips flag and returns the new value, so the first check already gives true.
        // The reference stays valid across the wait because flag lives in the coroutine's own
        // frame.
        co_await Until([&] { return flag = !flag; });
        Mark("until");
    }
};

class Routines : public WorldTest {
protected:
    Host* host = nullptr;
    void SetUp() override { host = GetWorld().CreateGameObject("host")->AddComponent<Host>(); }
};

TEST_F(Routines, FirstStepRunsInsideStartRoutine) {
    host->StartRoutine(host->WaitScaled(1.0f));
    ASSERT_EQ(host->steps.size(), 1u);
    EXPECT_EQ(host->steps[0], "begin");
}

TEST_F(Routines, ZeroSecondWaitStillYieldsOneFrame) {
    auto h = host->StartRoutine(host->WaitScaled(0.0f));
    EXPECT_TRUE(h.Running());
    EXPECT_EQ(host->steps.size(), 1u);
    GetWorld().Step(1.0 / 60.0);
    ASSERT_EQ(host->steps.size(), 2u);
    EXPECT_EQ(host->frameAt(1), host->frameAt(0) + 1);
    EXPECT_FALSE(h.Running());
}

TEST_F(Routines, ScaledWaitsHoldAtTimeScaleZeroAndRealWaitsDoNot) {
    host->StartRoutine(host->WaitScaled(0.5f));
    host->StartRoutine(host->WaitReal(0.5f));
    GetWorld().GetTime().SetTimeScale(0);
    GetWorld().RunFor(1.0);
    // A whole second has passed in real time but none in scaled time, so only the real wait of 0.5
    // s is over.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"begin", "real"}));
    GetWorld().GetTime().SetTimeScale(1);
    // 0.45 s is still short of the 0.5 s wait; the 0.1 s after it brings the scaled total to 0.55
    // s.
    GetWorld().RunFor(0.45);
    EXPECT_EQ(host->steps.size(), 2u);
    GetWorld().RunFor(0.1);
    EXPECT_EQ(host->steps.back(), "end");
}

TEST_F(Routines, StopOnDeactivationButNotOnDisabling) {
    auto h = host->StartRoutine(host->Ticker());
    GetWorld().RunFrames(2);
    // One tick ran inside StartRoutine and one in each of the two frames. Two more frames while
    // disabled make five.
    EXPECT_EQ(host->steps.size(), 3u);
    host->SetEnabled(false);
    GetWorld().RunFrames(2);
    EXPECT_EQ(host->steps.size(), 5u);  // a disabled component's routines go on
    EXPECT_TRUE(h.Running());
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(h.Running());
    host->GetGameObject().SetActive(true);
    GetWorld().RunFrames(2);
    // Deactivation ends a routine for good: activating the object again does not resume it, and a
    // caller that wants it back must start it anew.
    EXPECT_EQ(host->steps.size(), 5u);
}

TEST_F(Routines, StopAndDestroyEndRoutines) {
    auto a = host->StartRoutine(host->Ticker());
    auto b = host->StartRoutine(host->Ticker());
    host->StopRoutine(a);
    EXPECT_FALSE(a.Running());
    EXPECT_TRUE(b.Running());
    GetWorld().Destroy(host->GetGameObject());
    GetWorld().Step(1.0 / 60.0);
    EXPECT_FALSE(b.Running());
    EXPECT_EQ(GetWorld().Routines().RunningCount(), 0u);
}

TEST_F(Routines, InlineChildRunsInPlaceOfItsParent) {
    auto h = host->StartRoutine(host->Parent());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"parent-1", "child-1"}));
    GetWorld().Step(1.0 / 60.0);
    // The parent goes on in the same frame in which the child ends; the hand-over costs no extra
    // frame.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}));
    EXPECT_FALSE(h.Running());
}

TEST_F(Routines, AwaitingAHandleWaitsForThatRoutine) {
    struct Waiter : Component {
        bool after = false;
        Routine Run(RoutineHandle other) {
            co_await other;
            after = true;
        }
    };
    // The target ends after 0.1 s. The checks at 0.05 s and 0.15 s lie on either side of that, so
    // the waiter has to follow the target's end and not just skip a frame.
    auto target = host->StartRoutine(host->WaitScaled(0.1f));
    auto* w = host->GetGameObject().AddComponent<Waiter>();
    w->StartRoutine(w->Run(target));
    GetWorld().RunFor(0.05);
    EXPECT_FALSE(w->after);
    GetWorld().RunFor(0.1);
    EXPECT_TRUE(w->after);
}

TEST_F(Routines, FailureIsLoggedWithTheObjectName) {
    LogCapture logs;
    auto h = host->StartRoutine(host->Failing());
    GetWorld().RunFrames(2);
    EXPECT_FALSE(h.Running());
    bool found = false;
    for (auto& e : logs.Entries())
        found |= e.level == LogLevel::Error && e.context == "host" &&
                 e.text.find("routine broke") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(Routines, EndOfFramePhysicsFramesAndPredicates) {
    // Gives each Step one physics step, so the wait for physics ends in the very next frame and
    // the frame numbers below are exact.
    GetWorld().GetTime().SetFixedDeltaTime(1.0f / 60.0f);
    host->StartRoutine(host->Phases());
    GetWorld().Step(1.0 / 60.0);  // end of this frame
    EXPECT_EQ(host->steps, (std::vector<std::string>{"eof"}));
    int64_t eofFrame = host->frameAt(0);
    GetWorld().Step(1.0 / 60.0);  // the next physics step
    ASSERT_EQ(host->steps.size(), 2u);
    EXPECT_EQ(host->frameAt(1), eofFrame + 1);
    GetWorld().RunFrames(3);
    ASSERT_EQ(host->steps.size(), 3u);
    EXPECT_EQ(host->frameAt(2), host->frameAt(1) + 3);
    GetWorld().RunFrames(1);  // the predicate is first checked on the next frame
    EXPECT_EQ(host->steps.back(), "until");
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    LogCapture logs;
    host->GetGameObject().SetActive(false);
    auto h = host->StartRoutine(host->Ticker());
    // A refused start returns an empty handle and runs nothing, not even the first tick; the
    // warning is the only trace.
    EXPECT_FALSE(h);
    EXPECT_TRUE(host->steps.empty());
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
}

// Starts a routine from OnDisable or OnDestroy, as fades and delayed put-backs do; the routine reads
// the component's own fields, so one that outlived the component would read freed memory.
struct LateStarter : Component {
    bool fromDestroy = false;
    int steps = 0;       // counted outside: the component is gone when they are read
    int* ran = nullptr;  // first steps and wait checks
    RoutineHandle* handle = nullptr;
    Routine Fade() {
        ++*ran;
        // Turns true on its third check, since steps must exceed 2. It reads a field through this,
        // so each check needs the component to be alive.
        auto faded = [this] {
            ++*ran;
            return ++steps > 2;
        };
        co_await Until(faded);
        ++*ran;
    }
    void OnDisable() override {
        // Calling Fade only creates the routine; its body waits for StartRoutine to run it. That
        // is why a refused start can leave ran at 0.
        if (!fromDestroy) *handle = StartRoutine(Fade());
    }
    void OnDestroy() override {
        if (fromDestroy) *handle = StartRoutine(Fade());
    }
};

TEST_F(Routines, ARoutineStartedWhileItsObjectIsDestroyedNeverRuns) {
    enum class Doomed { Object, Parent, Component };
    struct Case {
        const char* name;
        bool fromDestroy;
        Doomed doomed;
    } cases[] = {
        {"OnDisable, object destroyed", false, Doomed::Object},
        {"OnDestroy, object destroyed", true, Doomed::Object},
        {"OnDisable, parent destroyed", false, Doomed::Parent},
        {"OnDestroy, parent destroyed", true, Doomed::Parent},
        {"OnDisable, component destroyed", false, Doomed::Component},
        {"OnDestroy, component destroyed", true, Doomed::Component},
    };
    for (const auto& c : cases) {
        Restart();
        LogCapture logs;
        GameObject* parent = GetWorld().CreateGameObject("parent");
        GameObject* go = GetWorld().CreateGameObject("fading");
        go->SetParent(parent);
        int ran = 0;
        // The handle and the counter live in the test, not in the component, because both are read
        // after the component is gone.
        RoutineHandle handle;
        auto* starter = go->AddComponent<LateStarter>();
        starter->fromDestroy = c.fromDestroy;
        starter->ran = &ran;
        starter->handle = &handle;
        switch (c.doomed) {
            case Doomed::Object:
                GetWorld().Destroy(*go);
                break;
            case Doomed::Parent:
                GetWorld().Destroy(*parent);
                break;
            case Doomed::Component:
                // Here the object stays active and only the component goes, so the start has to be
                // refused because of the component's own state.
                GetWorld().Destroy(starter);
                break;
        }
        // Enough frames for Fade to finish its three checks, so a routine that had been started by
        // mistake would show up in ran.
        GetWorld().RunFrames(5);
        EXPECT_FALSE(handle.Running()) << c.name;
        EXPECT_EQ(ran, 0) << c.name;
        EXPECT_EQ(GetWorld().Routines().RunningCount(), 0u) << c.name;
        // Exactly one warning per case: the start is refused aloud, and teardown asks for it only
        // once.
        EXPECT_EQ(logs.Count(LogLevel::Warning), 1) << c.name;
    }
}

}  // namespace
