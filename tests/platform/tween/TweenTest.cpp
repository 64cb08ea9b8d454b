/*
 * Checks single tweens from creation to their end: timing, delays, loops, eases, callbacks, and
 * ending early by handle or by target. Most tests start a tween on a field or a transform, run a
 * known number of frames at sixty a second, and compare the value with one worked out by hand. A
 * linear ease is set wherever the halfway value matters, as the default ease is curved. Tests with
 * several cases either let each tween end or restart the world, so that no tween carries over into
 * the next case.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

class Tweening : public WorldTest {
protected:
    // The lambdas read and write the fixture's field, so a test can change the value while the
    // tween waits. No ease is set here, so callers that expect an even pace must set a linear one.
    Tween Value(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    Transform& NewTransform(const char* name = "Card") {
        return GetWorld().CreateGameObject(name)->GetTransform();
    }

    float value = 0;
    int completions = 0;
};

TEST_F(Tweening, ReachesItsEndAfterItsDurationAndCompletesOnce) {
    Tween t = Value(10, 1.0f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    GetWorld().RunFrames(30);
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_TRUE(t.IsActive());
    // Frame 59 must still fall short of the end and frame 60 must reach it exactly, which pins the
    // duration to the frame.
    GetWorld().RunFrames(29);
    EXPECT_LT(value, 10);
    EXPECT_EQ(completions, 0);
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    GetWorld().RunFrames(10);
    EXPECT_EQ(completions, 1);
    // A finished tween's handle ignores everything.
    t.Kill(true);
    // Setters on a finished tween can still be chained, but the callback given here is never
    // called; otherwise the count would jump by 100.
    t.SetDelay(3).OnComplete([this] { completions += 100; });
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, DefaultEaseIsOutQuad) {
    Value(1, 1.0f);
    GetWorld().RunFrames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3);
}

TEST_F(Tweening, ScaledAndRealTimeWithTimeScaleZero) {
    struct Case {
        bool realTime;
        float timeScale;
        // Scaled tweens advance by frame time times scale, so 0.5 s at scale 0.5 gives 0.25; real
        // time ignores the scale, even at 0.
        float expected;  // after half a second of frames, linear 0 -> 1 over 1 s
    } cases[] = {{false, 1, 0.5f}, {false, 0, 0}, {true, 0, 0.5f}, {false, 0.5f, 0.25f}, {true, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        // The tween of the last case is only half done and its lambdas refer to that case's v,
        // which is gone. The new world drops it before another frame can run it.
        Restart();
        float v = 0;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1.0f)
            .SetEase(Ease::Linear)
            .SetRealTime(c.realTime);
        GetWorld().GetTime().SetTimeScale(c.timeScale);
        GetWorld().RunFrames(30);
        EXPECT_NEAR(v, c.expected, 1e-3) << "real " << c.realTime << " scale " << c.timeScale;
    }
}

TEST_F(Tweening, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
    Tween t = Value(10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    GetWorld().RunFrames(15);
    EXPECT_FALSE(t.IsStarted());
    value = 4;  // changed during the delay: the tween starts from here
    // These frames complete the 0.5 s delay, and the start value is read only then. The later
    // check finds 7, halfway from 4 to 10; a start read at creation would give 5.
    GetWorld().RunFrames(15);
    EXPECT_TRUE(t.IsStarted());
    GetWorld().RunFrames(30);
    EXPECT_NEAR(value, 7, 1e-3);
}

TEST_F(Tweening, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    struct Starter : Component {
        Tween* out = nullptr;
        float* v = nullptr;
        void Update() override {
            // The guard holds only while the tween is active. Once it ends, another would be made,
            // so the component also disables itself after the first.
            if (out->IsActive()) return;
            *out =
                Tweens::To([this] { return *v; }, [this](float x) { *v = x; }, 1, 1.0f).SetEase(Ease::Linear);
            SetEnabled(false);
        }
    };
    Tween made;
    auto* s = GetWorld().CreateGameObject("Starter")->AddComponent<Starter>();
    s->out = &made;
    s->v = &value;
    GetWorld().RunFrames(1);
    ASSERT_TRUE(made.IsActive());
    // The tween exists after the frame that made it but has not begun, so it needs 60 more frames
    // for its full second.
    EXPECT_FALSE(made.IsStarted());
    GetWorld().RunFrames(60);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(Tweening, KillAndCompleteWithAndWithoutCallbacks) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        // At frame 30 the value is 5. A plain kill leaves it there, while the other three move it
        // to 10, and the last of them does so without the callback.
        float expected;
        int completions;
    } cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, 5, 0},
        {"Kill(complete)", [](Tween& t) { t.Kill(true); }, 10, 1},
        {"Complete", [](Tween& t) { t.Complete(); }, 10, 1},
        {"Complete(no callbacks)", [](Tween& t) { t.Complete(false); }, 10, 0},
    };
    for (const auto& c : cases) {
        value = 0;
        completions = 0;
        Tween t = Value(10, 1.0f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
        GetWorld().RunFrames(30);
        c.act(t);
        EXPECT_FALSE(t.IsActive()) << c.name;
        // Running past the normal end shows that an ended tween neither moves the value nor
        // completes later on.
        GetWorld().RunFrames(60);
        EXPECT_NEAR(value, c.expected, 1e-3) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
    }
}

TEST_F(Tweening, ATweenCompletedFromItsOwnCallbacksEndsOnce) {
    // Handing the tween to its own callback: by handle or through its target, from OnUpdate (a
    // tween cut short once it has gone far enough) or from OnComplete.
    struct Case {
        const char* name;
        void (*act)(Tween&, const Object&);
    } cases[] = {
        {"Complete", [](Tween& t, const Object&) { t.Complete(); }},
        {"Kill(complete)", [](Tween& t, const Object&) { t.Kill(true); }},
        {"Tweens::Complete", [](Tween&, const Object& target) { Tweens::Complete(target); }},
        {"Tweens::Kill(complete)", [](Tween&, const Object& target) { Tweens::Kill(target, true); }},
    };
    for (const auto& c : cases) {
        for (bool fromComplete : {false, true}) {
            Restart();
            Transform& card = NewTransform();
            int updates = 0, completions = 0;
            Tween t;
            // Captures the handle by reference because t is assigned on the next line; by the time
            // a callback runs, it holds the real tween.
            auto cut = [&] { c.act(t, card); };
            t = Tweens::Move(card, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
            t.OnUpdate([&] {
                ++updates;
                // At 10 units a second x passes 3 at about frame 19, so the limit of 25 updates
                // below fails if the tween plays on to frame 60.
                if (!fromComplete && card.Position().x > 3) cut();
            });
            t.OnComplete([&] {
                ++completions;
                if (fromComplete) cut();
            });
            GetWorld().RunFrames(90);
            std::string where = std::string(c.name) + (fromComplete ? " from OnComplete" : " from OnUpdate");
            EXPECT_FALSE(t.IsActive()) << where;
            // Ending the tween from inside its own OnComplete must not call OnComplete again, or
            // the cut would recurse.
            EXPECT_EQ(completions, 1) << where;
            EXPECT_FLOAT_EQ(card.Position().x, 10) << where;
            EXPECT_LE(updates, fromComplete ? 60 : 25) << where;
            EXPECT_FALSE(Tweens::IsTweening(card)) << where;
        }
    }
}

TEST_F(Tweening, CompleteBeforeTheStartStillEndsAtTheEnd) {
    value = 2;
    Tween t = Value(8, 1.0f).SetDelay(5);
    // The tween is still in its 5 s delay and has not moved anything, yet completing it applies
    // the end value.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(Tweening, KillAndCompleteByTarget) {
    Transform& card = NewTransform();
    Transform& other = NewTransform("Other");
    int done = 0;
    Tweens::Scale(card, 2.0f, 1.0f).OnComplete([&] { ++done; });
    Tweens::Move(card, {5, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Tween untouched = Tweens::Move(other, {3, 0, 0}, 1.0f);
    GetWorld().RunFrames(10);
    EXPECT_TRUE(Tweens::IsTweening(card));

    // Calls by target return how many tweens they ended: both on the card, and not the one on the
    // other transform.
    EXPECT_EQ(Tweens::Complete(card), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(card.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(card.Position(), Vec3(5, 0, 0));
    EXPECT_FALSE(Tweens::IsTweening(card));
    EXPECT_TRUE(untouched.IsActive());

    Tweens::Scale(card, 4.0f, 1.0f).OnComplete([&] { ++done; });
    GetWorld().RunFrames(10);
    // Without callbacks the scale still jumps to its end, but done stays at 2.
    EXPECT_EQ(Tweens::Complete(card, false), 1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(card.LocalScale(), Vec3(4, 4, 4));

    Tweens::Scale(card, 1.0f, 1.0f).OnComplete([&] { ++done; });
    GetWorld().RunFrames(10);
    Vec3 halfway = card.LocalScale();
    // Killing by target keeps the scale reached so far and runs no completion. A second kill finds
    // nothing left and returns 0.
    EXPECT_EQ(Tweens::Kill(card), 1);
    GetWorld().RunFrames(60);
    EXPECT_EQ(card.LocalScale(), halfway);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Tweens::Kill(card), 0);
}

TEST_F(Tweening, ATweenDiesWithItsTarget) {
    GameObject* go = GetWorld().CreateGameObject("Doomed");
    int updates = 0;
    Tween t = Tweens::Move(go->GetTransform(), {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    GetWorld().RunFrames(10);
    int before = updates;
    GetWorld().Destroy(*go);
    GetWorld().RunFrames(1);
    EXPECT_FALSE(t.IsActive());
    GetWorld().RunFrames(60);
    // Allows for one update in the frame where the target is destroyed, but none after it.
    EXPECT_LE(updates, before + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(GetWorld().Service<TweenSystem>().ActiveCount(), 0);
    t.Kill(true);  // the target is gone: nothing to complete
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        // At 1.5 s the second loop is half done. Incremental starts that loop from the end of the
        // first, so it stands at 1 + 0.5 and ends at 2; Yoyo is on its way back to 0.
        float atOneAndAHalf;  // seconds into two loops of 1 s, linear 0 -> 1
        float atEnd;
    } cases[] = {{LoopType::Restart, 0.5f, 1}, {LoopType::Yoyo, 0.5f, 0}, {LoopType::Incremental, 1.5f, 2}};
    for (const auto& c : cases) {
        value = 0;
        completions = 0;
        Value(1, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([this] { ++completions; });
        GetWorld().RunFrames(90);
        EXPECT_NEAR(value, c.atOneAndAHalf, 1e-3) << static_cast<int>(c.type);
        // Frame 130 is past the end at 120. Completion belongs to the whole tween, not to each
        // loop, so the count is 1.
        GetWorld().RunFrames(40);
        EXPECT_NEAR(value, c.atEnd, 1e-3) << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(Tweening, EndlessLoopsRunUntilKilled) {
    Tween t = Value(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Ten seconds make twenty loops of 0.5 s, and a loop count of -1 still has not run out.
    GetWorld().RunFor(10);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, EaseCurveShapesTheProgress) {
    // A curve that jumps to the end at once and comes back halfway.
    AnimationCurve curve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}};
    Value(4, 2.0f).SetEase(curve);
    GetWorld().RunFrames(60);
    EXPECT_NEAR(value, 4, 1e-3);
}

TEST_F(Tweening, RotationTakesTheShortWayOrEveryDegree) {
    Transform& fast = NewTransform("Fast");
    Transform& wheel = NewTransform("Wheel");
    Tweens::LocalRotate(fast, {0, 0, 720}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(wheel, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // A quarter of the time is chosen because at half time the wheel would have turned exactly 360
    // degrees and look as if it had not moved.
    GetWorld().RunFrames(15);
    EXPECT_NEAR(Quat::Angle(fast.LocalRotation(), Quat::Identity()), 0, 0.1);  // 720 degrees is where it is
    EXPECT_NEAR(wheel.LocalEulerAngles().z, 180, 0.1);                         // a quarter of two full turns
    GetWorld().RunFrames(45);
    EXPECT_NEAR(Quat::Angle(wheel.LocalRotation(), Quat::Identity()), 0, 0.1);
}

TEST_F(Tweening, JumpArcsOverTheStraightPath) {
    Transform& t = NewTransform("Frog");
    Tweens::Jump(t, {4, 0, 0}, 2, 1, 1.0f).SetEase(Ease::Linear);
    GetWorld().RunFrames(30);
    EXPECT_NEAR(t.Position().x, 2, 1e-3);
    // The one jump of height 2 peaks at half time above the straight path, which lies at y = 0,
    // and is back on it at the end.
    EXPECT_NEAR(t.Position().y, 2, 1e-3);
    GetWorld().RunFrames(30);
    EXPECT_EQ(t.Position(), Vec3(4, 0, 0));
}

TEST_F(Tweening, AFailingCallbackIsLoggedAndOnlyItsTweenStops) {
    LogCapture log;
    float other = 0;
    Tween bad = Value(1, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween good = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1.0f);
    // The callback throws in the first frame. The second frame shows that the tween was stopped,
    // as a tween still running would log a second error.
    GetWorld().RunFrames(2);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_TRUE(log.ContainsSubstring("boom"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    GetWorld().RunFrames(60);
    EXPECT_FLOAT_EQ(other, 1);
}

TEST_F(Tweening, GenericTweensNeedAGetterAndASetter) {
    // The missing getter is reported when the tween is made, not later in a frame where the caller
    // would be hard to find.
    EXPECT_THROW(Tweens::To(
                     nullptr, [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
}

TEST_F(Tweening, ANewWorldStartsWithoutTweens) {
    Value(1, 10.0f);
    EXPECT_EQ(GetWorld().Service<TweenSystem>().ActiveCount(), 1);
    Restart();
    EXPECT_EQ(GetWorld().Service<TweenSystem>().ActiveCount(), 0);
}

}  // namespace
}  // namespace platform
