// The monster gallery as the headless screenshots show it (seed 25): frame 190 the crow dives and
// the flower bites, frame 320 the walkers strike, frame 530 the skeletons burst and the mushroom's
// blast hangs in its lane; over the first round every monster attacks and hits its dummy.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "enemies/gallery/MonsterGalleryScene.h"
#include "enemies/qua/QuaNodes.h"
#include "enemies/templates/EnemyTemplates.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::GameObject;
using thornvale::test::TempDir;

class Gallery : public ::testing::Test {
protected:
    Gallery() {
        platform::Log::SetConsole(false);
        platform::WorldOptions o;
        o.seed = 25;
        o.resourcesFolder = THORNVALE_BIN_DIR;
        o.dataFolder = data.Str();
        world = std::make_unique<platform::World>(o);
        EnemyTemplates::Register(*world);
        MonsterGallery::Register(*world);
        world->Scenes().LoadScene(MonsterGallery::kSceneName);
    }
    // Runs up to (and including) that frame of the run.
    void RunToFrame(int frame) { world->RunFrames(frame - ran), ran = frame; }
    MonsterGalleryDirector::Lane& Lane(const std::string& id) {
        for (auto& lane : Director().lanes)
            if (lane.spec.enemyId == id) return lane;
        throw std::runtime_error("no lane " + id);
    }
    MonsterGalleryDirector& Director() { return *world->FindObjectOfType<MonsterGalleryDirector>(); }
    // The pieces of a burst skeleton: part renderers no longer under any monster.
    int LooseParts() {
        int n = 0;
        for (auto* part : world->FindObjectsOfType<platform::SkeletonPartRenderer>())
            n += part->GetGameObject().Parent() == nullptr;
        return n;
    }

    TempDir data;
    platform::LogCapture logs;
    std::unique_ptr<platform::World> world;
    int ran = 0;
};

TEST_F(Gallery, TheScreenshotFramesShowWhatTheyAreFor) {
    RunToFrame(190);
    auto* dive = Lane("qua").monster->GetComponent<Monster::Qua::AttackAction_OBS>();
    EXPECT_TRUE(dive && dive->IsRunning());
    EXPECT_EQ(Director().StateOf(Lane("hoa an thit")), "Attack");
    for (const char* id : {"zombie phong", "nhen doc"})
        EXPECT_EQ(Director().StateOf(Lane(id)), "Attack") << id;

    RunToFrame(320);
    int attacking = 0;
    for (auto& lane : Director().lanes) attacking += Director().StateOf(lane) == "Attack";
    EXPECT_GE(attacking, 7);

    RunToFrame(530);
    for (auto& lane : Director().lanes)
        EXPECT_EQ(Director().StateOf(lane), lane.spec.enemyId == "ong" ? "" : "dead");
    EXPECT_GT(LooseParts(), 20);
    GameObject* blast = world->Find("Poison Blast");
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->Parent(), nullptr);
    EXPECT_LT(std::abs(blast->GetTransform().Position().x - Lane("nam doc").ground.x),
              MonsterGallery::kLaneWidth / 2);
}

// Through the first round every monster plays its attack and hits its own dummy, and none logs a
// fault.
TEST_F(Gallery, EveryMonsterAttacksAndHitsItsDummy) {
    std::set<std::string> attacked;
    for (int f = 1; f <= 479; ++f) {
        RunToFrame(f);
        if (!world->FindObjectOfType<MonsterGalleryDirector>())
            continue;  // the scene comes with the first frame
        for (auto& lane : Director().lanes)
            if (Director().StateOf(lane) == "Attack") attacked.insert(lane.spec.enemyId);
    }
    for (auto& lane : Director().lanes) {
        EXPECT_TRUE(attacked.count(lane.spec.enemyId)) << lane.spec.enemyId << " never attacked";
        EXPECT_GT(lane.hits, 0) << lane.spec.enemyId << " never hit its dummy";
    }
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

}  // namespace
