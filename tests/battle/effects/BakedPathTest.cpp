// Baked root-motion paths: reading, their JSON resource, baking from an animator, and the replay.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "battle/effects/AnimationPositionBaked.h"
#include "battle/effects/AnimationPositionBaker.h"
#include "battle/effects/MoveByPosBaked.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestWorld.h"

namespace {

using thornvale::test::PrintTo;

using platform::Vec3;

// The count is read from the list inside the result because points has been moved from by then.
// Count and list therefore agree, and a length of 1 makes normalised time equal to seconds in the
// replay test.
AnimationPositionBaked Path(std::vector<Vec3> points) {
    AnimationPositionBaked baked;
    baked.length = 1;
    baked.listPoint = std::move(points);
    baked.totalPoint = static_cast<int>(baked.listPoint.size());
    return baked;
}

// Five samples along x: 0, 1, 2, 3, 4 (a y and z of their own on the last).
const AnimationPositionBaked kLine = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 2, 1}});

// Names the reading method a case goes through. Flipped calls the same method as Clamped, with the
// second argument set to true.
enum class Read { Plain, Clamped, Flipped, Repeat };

// The time is normalised: 0 is the first sample and 1 the last, so the five samples of kLine lie
// 0.25 apart. Each case holds its own copy of the path.
struct ReadCase {
    const char* name;
    AnimationPositionBaked path;
    Read read;
    float time;
    Vec3 expected;
};

class BakedPathReading : public ::testing::TestWithParam<ReadCase> {};

// Picks the method by c.read and compares each axis with a small tolerance, since a point between
// samples is interpolated in floats.
TEST_P(BakedPathReading, GivesTheOffsetAtTheTime) {
    const ReadCase& c = GetParam();
    Vec3 got;
    switch (c.read) {
        case Read::Plain:
            got = c.path.CalculatePosition(c.time);
            break;
        case Read::Clamped:
            got = c.path.GetPositionAtNormalizedTime(c.time);
            break;
        case Read::Flipped:
            got = c.path.GetPositionAtNormalizedTime(c.time, true);
            break;
        case Read::Repeat:
            got = c.path.GetPositionAtNormalizedTimeRepeat(c.time);
            break;
    }
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
}

// With five samples a time is scaled by 4. So 0.3 gives 1.2, a fifth of the way from sample 1 to
// sample 2, and a repeated 1.25 keeps 0.25, which is sample 1. Paths with one point or none have
// no pair to interpolate between, so they have cases of their own.
INSTANTIATE_TEST_SUITE_P(
    Paths, BakedPathReading,
    ::testing::Values(ReadCase{"on a sample", kLine, Read::Plain, 0.5f, {2, 0, 0}},
                      ReadCase{"between samples", kLine, Read::Plain, 0.3f, {1.2f, 0, 0}},
                      ReadCase{"past the end is the last point", kLine, Read::Clamped, 1.7f, {4, 2, 1}},
                      ReadCase{"repeat takes the fraction", kLine, Read::Repeat, 1.25f, {1, 0, 0}},
                      ReadCase{"flip negates x only", kLine, Read::Flipped, 1, {-4, 2, 1}},
                      ReadCase{"one point at the start", Path({{3, 1, 0}}), Read::Plain, 0, {3, 1, 0}},
                      ReadCase{"one point later", Path({{3, 1, 0}}), Read::Clamped, 0.8f, {3, 1, 0}},
                      ReadCase{"one point repeated", Path({{3, 1, 0}}), Read::Repeat, 2.6f, {3, 1, 0}},
                      ReadCase{"empty is no offset", Path({}), Read::Clamped, 0.5f, {0, 0, 0}}),
    thornvale::test::CaseName{});

// The second point leaves out z and reads as 0 there. By contrast, a missing y is an error, as the
// bad documents below show.
TEST(BakedPathJson, ReadsLengthCountAndPoints) {
    AnimationPositionBaked baked = AnimationPositionBaked::FromJson(
        R"({"length": 1.5, "totalPoint": 2, "listPoint": [{"x": 0, "y": 0, "z": 0}, {"x": 2.5, "y": -1}]})");
    EXPECT_FLOAT_EQ(baked.length, 1.5f);
    EXPECT_EQ(baked.totalPoint, 2);
    // Fatal on a wrong size, because the next check indexes the list.
    ASSERT_EQ(baked.listPoint.size(), 2u);
    EXPECT_EQ(baked.listPoint[1], Vec3(2.5f, -1, 0));
}

// The says text is matched as a substring, so the rest of a message can be reworded without
// touching these cases.
struct BadJsonCase {
    const char* name;
    const char* text;
    const char* says;  // part of the error
};

class BakedPathBadJson : public ::testing::TestWithParam<BadJsonCase> {};

// Only std::runtime_error is caught. Any other exception type leaves the test body, and gtest
// reports that as a failure too.
TEST_P(BakedPathBadJson, IsAClearError) {
    try {
        AnimationPositionBaked::FromJson(GetParam().text);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// The cases go from text that does not parse, through a missing key and a wrong number type, to a
// bad point and a count that contradicts the list. Points are numbered from 0 in the message. In
// the last case totalPoint says 3 while the list has 1, and the message gives the real size.
INSTANTIATE_TEST_SUITE_P(
    Documents, BakedPathBadJson,
    ::testing::Values(BadJsonCase{"not json", "{length", "not a JSON object"},
                      BadJsonCase{"no length", R"({"totalPoint": 0, "listPoint": []})", "\"length\""},
                      BadJsonCase{"count not whole", R"({"length": 1, "totalPoint": 1.5, "listPoint": []})",
                                  "\"totalPoint\""},
                      BadJsonCase{"point without y",
                                  R"({"length": 1, "totalPoint": 1, "listPoint": [{"x": 1}]})",
                                  "point 0 needs a number \"y\""},
                      BadJsonCase{"count disagrees",
                                  R"({"length": 1, "totalPoint": 3, "listPoint": [{"x": 1, "y": 0}]})",
                                  "holds 1 points"}),
    thornvale::test::CaseName{});

class BakedPathResources : public thornvale::test::WorldTest {};

TEST_F(BakedPathResources, LoadsFromTheResourcesFolderAndNamesWhatIsMissingOrBroken) {
    thornvale::test::TempDir folder;
    GetWorld().GetResources().SetFolder(folder.Path());
    // An ofstream does not create directories, so the subfolder has to exist before the files are
    // written.
    std::filesystem::create_directories(folder.Path() / "Baked");
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete before Load reads it.
    std::ofstream(folder.Path() / "Baked/bite.json")
        << R"({"length": 0.5, "totalPoint": 1, "listPoint": [{"x": 1, "y": 2}]})";
    std::ofstream(folder.Path() / "Baked/broken.json") << "[1, 2";
    auto& resources = GetWorld().GetResources();
    EXPECT_EQ(AnimationPositionBaked::Load(resources, "Baked/bite.json").listPoint.at(0), Vec3(1, 2, 0));
    // Both failures must carry the resource path in their message, whether the file is absent or
    // cannot be parsed.
    for (const char* path : {"Baked/missing.json", "Baked/broken.json"}) {
        try {
            AnimationPositionBaked::Load(resources, path);
            // This failure is not fatal, so the loop still tries the second path.
            ADD_FAILURE() << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

// ---------------------------------------------------------------- baking and the replay

class Baking : public thornvale::test::WorldTest {
protected:
    // An animator whose state "Bite" moves the object 2 to the right and 1 up, linearly, over 0.5 s
    // (curve times are normalised).
    platform::Animator* Biter() {
        // The curves start at 5 and 1 instead of 0, so a bake that stored raw positions would not
        // pass: the points must be offsets from the first sample.
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddState("Idle", 1, true);
        auto& bite = controller->AddState("Bite", 0.5f, false);
        bite.clip->AddCurve("", "localPosition.x", platform::AnimationCurve::Linear(0, 5, 1, 7));
        bite.clip->AddCurve("", "localPosition.y", platform::AnimationCurve::Linear(0, 1, 1, 2));
        platform::GameObject* go = GetWorld().CreateGameObject("bat");
        auto* animator = go->AddComponent<platform::Animator>();
        animator->SetController(controller);
        return animator;
    }
};

// Point k is taken at k/5 of the state, so x runs 0, 0.4, 0.8, 1.2, 1.6. The full offset of 2 at
// the end of the clip is not among the points.
TEST_F(Baking, SamplesTheStateEvenlyFromItsStartAndStopsShortOfTheEnd) {
    platform::Animator* animator = Biter();
    AnimationPositionBaked baked =
        AnimationPositionBaker::Bake(*animator, animator->GetTransform(), "Bite", 10);
    EXPECT_FLOAT_EQ(baked.length, 0.5f);
    ASSERT_EQ(baked.totalPoint, 5);  // ceil(0.5 x 10)
    ASSERT_EQ(baked.listPoint.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(baked.listPoint[k].x, 2.0f * k / 5, 1e-4f) << k;
        EXPECT_NEAR(baked.listPoint[k].y, 1.0f * k / 5, 1e-4f) << k;
    }
    // A state the controller does not have is an exception, not an empty path.
    EXPECT_THROW(AnimationPositionBaker::Bake(*animator, animator->GetTransform(), "Sting"),
                 std::invalid_argument);
}

// The path adds 3 to x in one second and the object starts at x = 1. It is expected near 2.5 after
// 0.5 s, near 4 when the second pass has just begun, and near 5.5 half a second later. The
// tolerances cover the frame steps and the extra 0.05 s, which is worth 0.15 in x.
TEST_F(Baking, TheReplayWalksThePathEverySecondAndSetsTheTimeScaleOnlyForDevelopers) {
    auto path = std::make_shared<AnimationPositionBaked>(Path({{0, 0, 0}, {3, 0, 0}}));
    platform::GameObject* go = GetWorld().CreateGameObject("preview");
    go->GetTransform().SetPosition({1, 0, 0});
    auto* replay = go->AddComponent<MoveByPosBaked>();
    replay->m_posBaked = path;
    replay->m_timeScale = 0.5f;
    GetWorld().RunFor(0.5);
    EXPECT_EQ(GetWorld().GetTime().TimeScale(), 1);  // not a developer run
    EXPECT_NEAR(go->GetTransform().Position().x, 1 + 3 * 0.5f, 0.1f);
    GetWorld().RunFor(0.55);  // past the end: the next pass starts from where the last one ended
    EXPECT_NEAR(go->GetTransform().Position().x, 4, 0.2f);
    GetWorld().RunFor(0.5);
    EXPECT_NEAR(go->GetTransform().Position().x, 4 + 1.5f, 0.2f);

    // The component has been running since before the switch, so the mode must be looked at again
    // in later frames, not just once at the start.
    GetWorld().Service<platform::Application>().SetDeveloperMode(true);
    GetWorld().RunFrames(2);
    EXPECT_EQ(GetWorld().GetTime().TimeScale(), 0.5f);
    // An empty path holds the object where its pass started.
    replay->m_posBaked = std::make_shared<AnimationPositionBaked>();
    // The expected place is read from posStart because the frames run so far decide where the pass
    // began. The offset of an empty path is zero, so the comparison can be exact.
    GetWorld().RunFrames(1);
    EXPECT_EQ(go->GetTransform().Position(), replay->posStart);
    GetWorld().RunFor(0.2);
    EXPECT_EQ(go->GetTransform().Position(), replay->posStart);
}

}  // namespace
