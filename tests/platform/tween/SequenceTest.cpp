/*
 * Checks how a sequence lays tweens, callbacks and gaps on one timeline and plays them. Each test
 * builds a sequence, advances the world by frames or seconds, then compares the driven values and
 * the noted events. Events carry the frame they happened in, at sixty frames a second, so one
 * comparison covers both order and timing. Items must be added before the sequence starts, which
 * is why the tests build everything before running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

class Sequences : public WorldTest {
protected:
    // A linear tween of one of the values that notes when it completes.
    Tween Step(float& v, float end, float duration, std::string name) {
        // The getter and setter keep a reference to v, so v must outlive the tween; the tests pass
        // fields of the fixture. The ease is linear so that expected values follow directly from
        // the elapsed time.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { Note(name); });
    }
    std::function<void()> Mark(std::string name) {
        // The name is captured by value because the callback runs long after the argument is gone.
        return [this, name] { Note(name); };
    }
    // Stamps the name with the current frame, so a tween ending after 0.5 s is noted as "a@30".
    void Note(const std::string& name) { events.push_back(name + "@" + std::to_string(Ticks())); }
    // Frames since the test began, in sixtieths of a second.
    long Ticks() { return static_cast<long>(GetWorld().GetTime().FrameCount()); }

    std::vector<std::string> events;
    float a = 0, b = 0, c = 0;
};

TEST_F(Sequences, ItemsRunInTimelineOrder) {
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(Mark("start"))
        .Append(Step(a, 1, 0.5f, "a"))  // 0 .. 0.5
        .AppendCallback(Mark("after a"))
        .Append(Step(b, 1, 0.5f, "b"))  // 0.5 .. 1
        .Join(Step(c, 1, 0.25f, "c"))   // 0.5 .. 0.75
        .AppendInterval(0.5f)           // .. 1.5
        .InsertCallback(0.25f, Mark("quarter"))
        .AppendCallback(Mark("end"));
    s.OnComplete(Mark("done"));
    // The joined tween shares b's start and ends earlier, at 0.75, so it adds no length: 0.5 + 0.5
    // + 0.5.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    GetWorld().RunFor(2);
    // Frames are seconds times sixty, but a callback at time 0 runs in the first frame, hence
    // start@1. At equal times the order of adding decides, so a's completion comes before the
    // callback appended after it.
    std::vector<std::string> expected = {"start@1", "quarter@15", "a@30",   "after a@30",
                                         "c@45",    "b@60",       "end@90", "done@90"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, AnAppendedTweenStartsFromWhereThePreviousLeftIt) {
    Sequence s = Tweens::NewSequence();
    s.Append(Step(a, 10, 0.5f, "up")).Append(Step(a, 4, 0.5f, "down"));
    GetWorld().RunFrames(45);
    // Frame 45 is 0.25 s into the second tween. Had its start been read when it was added, it
    // would run from 0 to 4 and stand at 2 here.
    EXPECT_NEAR(a, 7, 1e-3);  // halfway from 10 to 4
    GetWorld().RunFrames(15);
    EXPECT_FLOAT_EQ(a, 4);
}

TEST_F(Sequences, InsertPrependAndTheChildsOwnDelay) {
    Sequence s = Tweens::NewSequence();
    s.Insert(1.0f, Step(a, 1, 0.5f, "a"))              // 1 .. 1.5, then shifted to 1.5 .. 2
        .Append(Step(b, 1, 0.5f, "b").SetDelay(0.5f))  // 2 .. 3 with its delay
        .PrependInterval(0.5f);
    // Append starts at the current end, 1.5, and b takes 0.5 of delay plus 0.5 of movement, which
    // makes 2.5. The prepended gap shifts everything by 0.5, so b really moves from 2.5 to 3.
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    GetWorld().RunFor(1.25);
    EXPECT_FLOAT_EQ(a, 0);
    GetWorld().RunFor(1.0);  // 2.25 s
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);
    GetWorld().RunFor(0.5);  // 2.75 s
    EXPECT_NEAR(b, 0.5f, 1e-3);
}

TEST_F(Sequences, AFrameThatSkipsSeveralItemsStillRunsThemInOrder) {
    Sequence s = Tweens::NewSequence();
    s.Append(Step(a, 1, 0.1f, "a")).AppendCallback(Mark("between")).Append(Step(a, 5, 0.1f, "a2"));
    // The step of 0.3 s is longer than the 0.2 s timeline, so every event gets the stamp of frame
    // 1 and only the order tells them apart.
    GetWorld().Step(0.3);  // one long frame: the whole sequence at once
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "between@1", "a2@1"}));
    EXPECT_FLOAT_EQ(a, 5);
}

TEST_F(Sequences, LoopingRestartsItemsAndCallbacks) {
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(Mark("go")).Append(Step(a, 2, 0.5f, "a"));
    s.SetLoops(3);
    GetWorld().RunFrames(45);  // middle of the second loop
    // Time 0.75 is halfway through the second loop of 0 to 2. A start value read again at the loop
    // would be 2 and leave nothing to move.
    EXPECT_NEAR(a, 1, 1e-3);
    GetWorld().RunFor(1);
    EXPECT_FLOAT_EQ(a, 2);
    // Each loop begins the moment the last one ends.
    EXPECT_EQ(events, (std::vector<std::string>{"go@1", "a@30", "go@30", "a@60", "go@60", "a@90"}));
}

TEST_F(Sequences, YoyoPlaysTheTimelineBackwards) {
    Sequence s = Tweens::NewSequence();
    s.Append(Step(a, 1, 0.5f, "a")).Append(Step(b, 1, 0.5f, "b"));
    s.SetLoops(2, LoopType::Yoyo);
    // The way back starts at 1 s, so b has gone back half of its 0.5 s slot, while a's slot has
    // not been reached yet and a keeps its end value.
    GetWorld().RunFrames(75);  // 1.25 s: back in b's slot
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-3);
    GetWorld().RunFrames(45);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(Sequences, KillAndCompleteReachEveryItem) {
    for (bool callbacks : {true, false}) {
        events.clear();
        a = b = 0;
        Sequence s = Tweens::NewSequence();
        s.Append(Step(a, 1, 1, "a")).AppendCallback(Mark("mid")).Append(Step(b, 1, 1, "b"));
        GetWorld().RunFrames(10);
        s.Complete(callbacks);
        EXPECT_FLOAT_EQ(a, 1);
        EXPECT_FLOAT_EQ(b, 1);
        // The flag also governs the children: with it, both completions and the callback between
        // them are noted; without it, the values still reach their ends but nothing is noted.
        EXPECT_EQ(events.size(), callbacks ? 3u : 0u);
    }
    a = b = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Step(a, 1, 1, "a")).Append(Step(b, 1, 1, "b"));
    GetWorld().RunFrames(30);
    s.Kill();
    GetWorld().RunFor(3);
    // A kill leaves values where they are: half of a's second had passed, and b never began.
    EXPECT_NEAR(a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(Sequences, ACallbackThatCompletesItsSequenceRunsOnceAndTheRestFollowInOrder) {
    // A callback halfway that skips the rest of its sequence (or of the sequence holding it): the
    // callback itself runs once, then everything after it, a callback at the same time included,
    // and the sequence ends once.
    struct Case {
        const char* name;
        bool nested;  // the callback sits in an inner sequence and completes the outer one
        void (*cut)(Sequence&);
    } cases[] = {
        {"Complete", false, [](Sequence& s) { s.Complete(); }},
        {"Kill(complete)", false, [](Sequence& s) { s.Kill(true); }},
        {"outer Complete", true, [](Sequence& s) { s.Complete(); }},
    };
    for (const auto& c : cases) {
        // A new world counts frames from zero again, so the same stamps hold for each case.
        Restart();
        events.clear();
        a = b = 0;
        Sequence outer = Tweens::NewSequence();
        // Without nesting, inner is a second handle to the same sequence, so the lines below build
        // either shape.
        Sequence inner = c.nested ? Tweens::NewSequence() : outer;
        inner.Append(Step(a, 1, 0.5f, "a"))
            .AppendCallback([this, &c, &outer] {
                Note("cut");
                c.cut(outer);
            })
            .AppendCallback(Mark("same time"))
            .Append(Step(b, 1, 0.5f, "b"));
        if (c.nested) {
            inner.OnComplete(Mark("inner done"));
            outer.Append(inner).AppendCallback(Mark("after inner"));
        }
        outer.OnComplete(Mark("done"));
        GetWorld().RunFor(2);
        // The cut comes at frame 30 and the rest is finished inside that frame, so b is noted at
        // 30, not at 60 where it would end by playing.
        std::vector<std::string> expected = {"a@30", "cut@30", "same time@30", "b@30"};
        if (c.nested) expected.insert(expected.end(), {"inner done@30", "after inner@30"});
        expected.push_back("done@30");
        EXPECT_EQ(events, expected) << c.name;
        EXPECT_FLOAT_EQ(b, 1) << c.name;
        EXPECT_FALSE(outer.IsActive()) << c.name;
    }
}

TEST_F(Sequences, ANestedTweenNoLongerRunsOnItsOwn) {
    Tween t = Step(a, 1, 0.5f, "a");
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1).Append(t);
    GetWorld().RunFrames(30);
    // Left to itself the tween would have ended by frame 30; inside the sequence it waits for the
    // 1 s gap.
    EXPECT_FLOAT_EQ(a, 0);
    GetWorld().RunFrames(60);
    EXPECT_FLOAT_EQ(a, 1);
}

TEST_F(Sequences, BadAdditionsAreRefusedWithALogLine) {
    LogCapture log;
    Sequence outer = Tweens::NewSequence();
    Sequence inner = Tweens::NewSequence();
    Tween t = Step(a, 1, 0.5f, "a");
    inner.Append(t);
    outer.Append(t);  // already belongs to inner
    outer.Append(inner);
    inner.Append(outer);  // would contain itself
    GetWorld().RunFrames(1);
    outer.Append(Step(b, 1, 0.5f, "late"));  // outer has started: the tween runs by itself
    // One error for each refused addition: t a second time, outer into inner, and the late tween.
    // A refusal leaves the earlier structure intact, so t still plays through inner and outer.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    GetWorld().RunFor(1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(Sequences, ASequenceDiesWithItsTarget) {
    GameObject* go = GetWorld().CreateGameObject("Slash");
    Sequence s = Tweens::NewSequence(go);
    s.Append(Tweens::Scale(go->GetTransform(), 3.0f, 1.0f)).AppendCallback(Mark("end"));
    GetWorld().RunFrames(10);
    GetWorld().Destroy(*go);
    GetWorld().RunFor(2);
    EXPECT_FALSE(s.IsActive());
    // The target is destroyed at frame 10, well before the callback at 1 s, and the sequence ends
    // without running what was left.
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace platform
