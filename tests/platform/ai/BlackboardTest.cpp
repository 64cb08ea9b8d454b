/*
 * Stores named, typed values on a game object's Blackboard and reads them back, both directly and
 * through BBParameter fields of a component. A parameter is given its owner and a name, and it
 * looks the name up on the owner's board unless it is bound to another one. References to objects
 * and components are weak, so several tests destroy the target, run a frame and read again. The
 * last test follows a parameter whose bound board disappears.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ai/BBParameter.h"
#include "platform/ai/Blackboard.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

struct Label : Component {};

// Each parameter receives this, which is how it finds the blackboard on the same game object. The
// names are left for the tests to assign.
struct Sensor : Component {
    BBParameter<GameObject*> enemy{this};
    BBParameter<Vec3> attackPos{this};
    BBParameter<bool> ignore{this};
};

class Blackboards : public WorldTest {
protected:
    Blackboards() {
        go_ = GetWorld().CreateGameObject("monster");
        board_ = go_->AddComponent<Blackboard>();
    }
    GameObject* go_;
    Blackboard* board_;
};

TEST_F(Blackboards, MissingVariablesReadEmptyFalseOrZero) {
    EXPECT_FALSE(board_->Get<bool>("is enemy in attack range"));
    EXPECT_EQ(board_->Get<int>("count"), 0);
    EXPECT_EQ(board_->Get<std::string>("skill using"), "");
    EXPECT_EQ(board_->Get<GameObject*>("enemy"), nullptr);
    EXPECT_EQ(board_->Get<Vec3>("attack position"), Vec3{});
    // Still absent after the Get calls above: reading a missing name returns a default and does
    // not create the variable.
    EXPECT_EQ(board_->Find("enemy"), nullptr);
}

TEST_F(Blackboards, ObjectAndComponentValuesAreWeak) {
    auto* hero = GetWorld().CreateGameObject("hero");
    auto* label = hero->AddComponent<Label>();
    board_->Set<GameObject*>("enemy", hero);
    board_->Set<Label*>("text damage", label);
    EXPECT_EQ(board_->Get<GameObject*>("enemy"), hero);
    EXPECT_EQ(board_->Get<Label*>("text damage"), label);
    EXPECT_FALSE(board_->Find("enemy")->IsEmpty());
    GetWorld().Destroy(*hero);
    GetWorld().RunFrames(1);
    EXPECT_EQ(board_->Get<GameObject*>("enemy"), nullptr);
    EXPECT_EQ(board_->Get<Label*>("text damage"), nullptr);
    // The variable itself outlives its target. Find still returns it, now empty.
    EXPECT_TRUE(board_->Find("enemy")->IsEmpty());
}

TEST_F(Blackboards, AVariableKeepsItsKind) {
    board_->Add("skill using", "");
    EXPECT_EQ(board_->Find("skill using")->Type(), BlackboardType::String);
    EXPECT_FALSE(board_->Set<bool>("skill using", true));  // refused, value kept
    EXPECT_EQ(board_->Get<std::string>("skill using"), "");
    // Reading with the wrong type gives that type's default, not a conversion of the stored
    // string.
    EXPECT_FALSE(board_->Get<bool>("skill using"));
    // Adding an existing name returns the variable as it is.
    board_->Set("skill using", "skill_10");
    // Add does not reset the value: "skill_10" survives, and the board still holds one variable.
    EXPECT_EQ(board_->Add<std::string>("skill using").Get<std::string>(), "skill_10");
    EXPECT_EQ(board_->Variables().size(), 1u);
}

TEST_F(Blackboards, ParametersReadAndWriteTheirObjectsBlackboardByName) {
    auto* sensor = go_->AddComponent<Sensor>();
    sensor->enemy = "enemy";
    sensor->attackPos = "attack position";
    auto* hero = GetWorld().CreateGameObject("hero");
    // The parameter may be named before the board has such a variable. It reads as empty until the
    // Set below, then picks up the value.
    EXPECT_TRUE(sensor->enemy.IsEmpty());
    board_->Set<GameObject*>("enemy", hero);
    EXPECT_EQ(sensor->enemy.Value(), hero);
    EXPECT_FALSE(sensor->enemy.IsEmpty());
    sensor->attackPos.SetValue({1, 2, 0});  // added on first write
    EXPECT_EQ(board_->Get<Vec3>("attack position"), (Vec3{1, 2, 0}));
    sensor->enemy.SetValue(nullptr);
    EXPECT_TRUE(sensor->enemy.IsEmpty());
    // Without a name, a parameter keeps a value of its own.
    EXPECT_FALSE(sensor->ignore.Value());
    sensor->ignore.SetValue(true);
    EXPECT_TRUE(sensor->ignore.Value());
    // Writing a parameter without a name must not leave a variable on the board.
    EXPECT_FALSE(board_->Has(""));
}

TEST_F(Blackboards, ParameterWithoutABlackboardReadsEmpty) {
    auto* other = GetWorld().CreateGameObject("no board");
    auto* sensor = other->AddComponent<Sensor>();
    sensor->enemy = "enemy";
    EXPECT_EQ(sensor->enemy.Value(), nullptr);
    sensor->enemy.SetValue(go_);  // nowhere to write: nothing happens
    EXPECT_TRUE(sensor->enemy.IsEmpty());
    // The board arrives after the parameter has already been used without one. The next write has
    // to find it, so an earlier failed lookup must not be remembered.
    auto* late = other->AddComponent<Blackboard>();
    sensor->enemy.SetValue(go_);
    EXPECT_EQ(late->Get<GameObject*>("enemy"), go_);
}

// A parameter bound to another object's board (a summoned minion reading its master's) forgets that
// board's variables once the board goes, and reads its own object's board again.
TEST_F(Blackboards, AParameterBoundToADestroyedObjectsBoardReadsItsOwnBoardAgain) {
    // The steps are run in the order a case lists them, so one loop covers reading, binding and
    // destroying in different sequences.
    enum class Step { ReadOwn, Bind, ReadBound, DestroyMaster, ReadOwnAgain, WriteOwnAgain };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"read before and after binding",
         {Step::ReadOwn, Step::Bind, Step::ReadBound, Step::DestroyMaster, Step::ReadOwnAgain}},
        {"bound but not yet read", {Step::ReadOwn, Step::Bind, Step::DestroyMaster, Step::ReadOwnAgain}},
        {"written after the master went",
         {Step::ReadOwn, Step::Bind, Step::ReadBound, Step::DestroyMaster, Step::WriteOwnAgain}},
    };
    for (const auto& c : cases) {
        Restart();
        go_ = GetWorld().CreateGameObject("minion");
        board_ = go_->AddComponent<Blackboard>();
        auto* sensor = go_->AddComponent<Sensor>();
        sensor->enemy = "enemy";
        // Both boards use the name "enemy" but hold different objects, so the value tells which
        // board was read: hero is the minion's own, decoy the master's.
        GameObject* hero = GetWorld().CreateGameObject("hero");
        GameObject* decoy = GetWorld().CreateGameObject("decoy");
        board_->Set<GameObject*>("enemy", hero);
        GameObject* master = GetWorld().CreateGameObject("master");
        auto* masterBoard = master->AddComponent<Blackboard>();
        masterBoard->Set<GameObject*>("enemy", decoy);
        for (Step step : c.steps) {
            switch (step) {
                case Step::ReadOwn:
                case Step::ReadOwnAgain:
                    // After the master is gone this must give hero again. Decoy would mean a
                    // remembered variable, and null a parameter still tied to the lost board.
                    EXPECT_EQ(sensor->enemy.Value(), hero) << c.name;
                    EXPECT_FALSE(sensor->enemy.IsEmpty()) << c.name;
                    break;
                case Step::Bind:
                    sensor->enemy.Bind(masterBoard);
                    break;
                case Step::ReadBound:
                    EXPECT_EQ(sensor->enemy.Value(), decoy) << c.name;
                    break;
                case Step::DestroyMaster:
                    GetWorld().Destroy(*master);
                    GetWorld().RunFrames(1);
                    break;
                case Step::WriteOwnAgain:
                    // Here the first use after the loss is a write. The minion's board held hero
                    // until now, so finding decoy there proves where the write went.
                    sensor->enemy.SetValue(decoy);
                    EXPECT_EQ(board_->Get<GameObject*>("enemy"), decoy) << c.name;
                    break;
            }
        }
    }
}

}  // namespace
