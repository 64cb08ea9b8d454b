// The two enemy finders: the nearest collider of a circle, measured to its root; the farther hit of
// two horizontal rays, measured from the monster; and the found enemy kept for later starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/nodes/FindEnemyWithOverlapCircle.h"
#include "enemies/nodes/FindEnemyWithRaycast.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using thornvale::test::EnemiesTest;
using thornvale::test::TestHero;
using thornvale::test::TestMonster;

namespace bt = platform::bt;

// A hero whose collider may sit on a child at an offset from its root.
struct HeroAt {
    float rootX;
    float colliderOffsetX;  // 0: the collider is on the root
};

struct CircleCase {
    std::string name;
    std::vector<HeroAt> heroes;
    int expected;  // index of the hero whose collider's object becomes the enemy
};

class CircleScan : public EnemiesTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleScan, KeepsTheNearestRootAndNamesTheCollidersObject) {
    std::vector<GameObject*> colliderObjects;
    for (const HeroAt& at : GetParam().heroes) {
        TestHero hero = MakeHero({at.rootX, 0});
        GameObject* carrier = hero.root;
        if (at.colliderOffsetX != 0) {
            hero.box->SetEnabled(false);
            carrier = GetWorld().CreateGameObject("Hurt Box", hero.root);
            carrier->SetLayer(BattleLayers::Character);
            carrier->GetTransform().SetLocalPosition({at.colliderOffsetX, 0, 0});
            carrier->AddComponent<platform::BoxCollider2D>()->SetSize({1, 2});
        }
        colliderObjects.push_back(carrier);
    }
    FindEnemyWithOverlapCircle* find = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        find = m.Add<FindEnemyWithOverlapCircle>();
        find->m_enemyLayer = kHeroMask;
        find->m_radius = 20;
        find->m_enemy = "enemy";
        m.tree->SetRoot(bt::Action(*find));
    });
    Frames(2);
    EXPECT_EQ(monster.blackboard->Get<GameObject*>("enemy"), colliderObjects[GetParam().expected]);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyFinders, CircleScan,
    ::testing::Values(CircleCase{"NearerWinsWhateverTheOrder", {{5, 0}, {-3, 0}}, 1},
                      CircleCase{"EqualDistancesKeepTheFirstReturned", {{4, 0}, {-4, 0}}, 0},
                      // The first hero's collider is far off, but its root is the nearer one.
                      CircleCase{"DistanceIsMeasuredToTheRoot", {{2, 7}, {-3, 0}}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(EnemiesTest, CircleScanRepeatsOnlyWhileItRunsAndKeepsAnEnemyItLosesSightOf) {
    TestHero hero = MakeHero({3, 0});
    FindEnemyWithOverlapCircle* find = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        find = m.Add<FindEnemyWithOverlapCircle>();
        find->m_enemyLayer = kHeroMask;
        find->m_radius = 5;
        find->m_enemy = "enemy";
        m.tree->SetRoot(bt::Action(*find));
    });
    Frames(1);
    ASSERT_EQ(monster.blackboard->Get<GameObject*>("enemy"), hero.root);
    // Out of the circle: the scan finds nothing and the enemy stays.
    hero.MoveTo({30, 0});
    Frames(12);
    EXPECT_EQ(monster.blackboard->Get<GameObject*>("enemy"), hero.root);
    // A new hero comes close, but the tree is stopped: no scan sees it.
    monster.tree->StopBehaviour();
    TestHero other = MakeHero({-1, 0});
    Frames(12);
    EXPECT_EQ(monster.blackboard->Get<GameObject*>("enemy"), hero.root);
    monster.tree->StartBehaviour();
    Frames(1);
    EXPECT_EQ(monster.blackboard->Get<GameObject*>("enemy"), other.root);
}

struct RayCase {
    std::string name;
    std::vector<float> heroesX;
    float pointOffsetX;  // where the rays start, from the monster at 0
    int expected;        // -1: no enemy
};

class RayScan : public EnemiesTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayScan, TakesTheFartherHitMeasuredFromTheMonster) {
    std::vector<GameObject*> heroes;
    for (float x : GetParam().heroesX) heroes.push_back(MakeHero({x, 0}, {1, 1}).root);
    FindEnemyWithRaycast* find = nullptr;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        find = m.Add<FindEnemyWithRaycast>();
        find->m_enemyParam = "enemy";
        find->m_enemyLayer = kHeroMask;
        find->m_pointRaycast = m.Point("Eye", {GetParam().pointOffsetX, 0});
        find->m_findDistance = 10;
        m.tree->SetRoot(bt::Action(*find));
    });
    Frames(1);
    GameObject* expected = GetParam().expected < 0 ? nullptr : heroes[GetParam().expected];
    EXPECT_EQ(monster.blackboard->Get<GameObject*>("enemy"), expected);
}

INSTANTIATE_TEST_SUITE_P(EnemyFinders, RayScan,
                         ::testing::Values(RayCase{"OnlyTheRightRayHits", {4}, 0, 0},
                                           RayCase{"OnlyTheLeftRayHits", {-4}, 0, 0},
                                           RayCase{"TheFartherRightHitWins", {6, -3}, 0, 0},
                                           RayCase{"TheFartherLeftHitWins", {3, -6}, 0, 1},
                                           RayCase{"EqualDistancesGoLeft", {4, -4}, 0, 1},
                                           // From the point at -1 the right hit is the farther; from the
                                           // monster the two are equal, so the left one wins.
                                           RayCase{"DistancesCountFromTheMonsterNotThePoint", {4, -4}, -1, 1},
                                           RayCase{"BeyondTheRaysNothingIsFound", {12, -12}, 0, -1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemiesTest, TheRaysNameTheRootOfTheCollidersHierarchy) {
    TestHero hero = MakeHero({4, 0});
    hero.box->SetEnabled(false);
    GameObject* child = GetWorld().CreateGameObject("Hurt Box", hero.root);
    child->SetLayer(BattleLayers::Character);
    child->AddComponent<platform::BoxCollider2D>()->SetSize({1, 1});
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        auto* find = m.Add<FindEnemyWithRaycast>();
        find->m_enemyParam = "enemy";
        find->m_enemyLayer = kHeroMask;
        find->m_pointRaycast = m.Point("Eye", {0, 0});
        m.tree->SetRoot(bt::Action(*find));
    });
    Frames(1);
    EXPECT_EQ(monster.blackboard->Get<GameObject*>("enemy"), hero.root);
}

// Found once, the enemy makes every later start succeed in its first tick, even with no ray hitting.
TEST_F(EnemiesTest, TheRayFinderRunsUntilFoundThenSucceedsAtOnceOnEveryStart) {
    FindEnemyWithRaycast* find = nullptr;
    thornvale::test::Outcome outcome;
    TestMonster monster = MakeMonster({}, [&](TestMonster& m) {
        find = m.Add<FindEnemyWithRaycast>();
        find->m_enemyParam = "enemy";
        find->m_enemyLayer = kHeroMask;
        find->m_pointRaycast = m.Point("Eye", {0, 0});
        find->m_findDistance = 10;
        outcome = thornvale::test::WatchOutcome(m, *find);
    });
    Frames(5);
    EXPECT_TRUE(outcome.succeeded->times.empty());
    EXPECT_TRUE(find->IsRunning());
    TestHero hero = MakeHero({5, 0});
    Frames(1);
    ASSERT_EQ(outcome.succeeded->times.size(), 1u);
    hero.MoveTo({50, 0});
    Frames(3);
    // One success per tick: the root starts again on the tick after each success.
    EXPECT_GE(outcome.succeeded->times.size(), 2u);
    EXPECT_EQ(monster.blackboard->Get<GameObject*>("enemy"), hero.root);
    EXPECT_TRUE(outcome.failed->times.empty());
}

}  // namespace
