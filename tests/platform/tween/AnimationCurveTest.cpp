/*
 * Checks how values are shaped over time, by curves made of keys with slopes and by a fixed set of
 * easing functions. The curve cases build keys, sample between and beyond them, then edit the key
 * list and sample again. The ease cases call one function with progress from 0 to 1. Nothing here
 * needs a world or frames.
 */
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/tween/Ease.h"

namespace platform {
namespace {

TEST(AnimationCurves, HermiteSegmentsFollowValuesAndSlopes) {
    // Flat ends: the classic smoothstep between the keys.
    AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(s.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(s.Evaluate(1), 5);
    // Time 0.5 of 2 is a quarter of the segment, so smoothstep gives 3/16 - 1/32 = 0.15625 and the
    // value is 1.5625.
    EXPECT_NEAR(s.Evaluate(0.5f), 10 * (3 * 0.0625f - 2 * 0.015625f), 1e-5);
    EXPECT_FLOAT_EQ(s.Evaluate(2), 10);

    // Matching slopes give a straight line.
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_NEAR(line.Evaluate(t), 2 + (t - 1) * 2, 1e-5) << t;

    // Keys added out of order are sorted; three keys use the right segment.
    AnimationCurve up{{1, 1, 1, 1}, {0, 0, 1, 1}, {2, 0, -1, -1}};
    ASSERT_EQ(up.Length(), 3);
    EXPECT_FLOAT_EQ(up.Keys()[0].time, 0);
    EXPECT_NEAR(up.Evaluate(0.5f), 0.5f, 1e-5);
    EXPECT_NEAR(up.Evaluate(1.5f), 0.75f, 1e-5);  // both slopes lift the middle of the way down
}

TEST(AnimationCurves, OutsideTheKeysHoldsTheEndValues) {
    AnimationCurve c = AnimationCurve::Linear(0.5f, 3, 1, 7);
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 7);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    AnimationCurve single{{2, 9, 0, 0}};
    EXPECT_FLOAT_EQ(single.Evaluate(0.3f), 9);
}

TEST(AnimationCurves, InfiniteSlopeHoldsAStep) {
    float inf = std::numeric_limits<float>::infinity();
    // The last two numbers of a key are its slopes in and out. The infinite pair meets inside the
    // segment, so it keeps the left value, 1, until the next key's exact time.
    AnimationCurve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurves, KeyAtAnExistingTimeReplacesIt) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(c.AddKey(1, 4), 1);
    EXPECT_EQ(c.Length(), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 4);
    c.RemoveKey(0);
    // Only the key at time 1 is left, so time 0 lies before the first key and takes its value.
    EXPECT_FLOAT_EQ(c.Evaluate(0), 4);
    EXPECT_THROW(c.RemoveKey(3), std::out_of_range);
}

TEST(AnimationCurves, RejectsKeysThatAreNotNumbers) {
    AnimationCurve c;
    EXPECT_THROW(c.AddKey(std::nanf(""), 1), std::invalid_argument);
    EXPECT_THROW(c.AddKey(0, std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(c.AddKey(Keyframe{0, 1, std::nanf(""), 0}), std::invalid_argument);
    EXPECT_EQ(c.Length(), 0);
}

TEST(Eases, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so an ease placed outside Linear to InOutBounce would not be
    // covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1) << e;
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1, 0.05f) << e;
        EXPECT_NEAR(EaseValue(ease, 0.001f), 0, 0.05f) << e;
    }
}

TEST(Eases, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
    // Output is not limited to 0 to 1; code that uses an ease must accept values past the end.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots on the way
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace platform
