/*
 * Checks a number computed from a list of typed nodes: the formula, the caching of its result,
 * lookups by name, and nodes that expire after a time. Adding or removing a node changes only the
 * list; the result follows when UpdateValue runs, or on the first read. Timed nodes rely on a
 * timer object in the current scene, so those tests run inside a world and advance its clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/floatnodes/FloatNode.h"
#include "foundation/floatnodes/FloatNodeExtension.h"
#include "platform/core/World.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestWorld.h"

using namespace FloatNodes;
using platform::Time::SetTimeScale;
using thornvale::test::CaseName;
using thornvale::test::WorldTest;

namespace {

using thornvale::test::PrintTo;

struct Mod {
    NodeType type;
    float value;
};

// The nodes are added in the order listed, which matters only for the queue types. The name is
// printed when a case fails.
struct Example {
    const char* name;
    std::vector<Mod> nodes;
    float expected;
};

class FloatNodeFormula : public ::testing::TestWithParam<Example> {};

TEST_P(FloatNodeFormula, ComputesInTheFixedOrder) {
    FloatNode number;
    for (const Mod& m : GetParam().nodes) number.AddNode(m.type, m.value);
    number.UpdateValue();
    EXPECT_FLOAT_EQ(number.Value(), GetParam().expected) << GetParam().name;
}

// The result is base * (1 + base multipliers) + added * (1 + added multipliers), then the queue
// nodes in the order they were added, then * (1 + final multipliers). The first full case gives
// 100 * 1.25 + 10 * 2 = 145. Queue order matters: (10 + 5) * 1.5 = 22.5, but 10 * 1.5 + 5 = 20.
// With a final 0.2 the former becomes 22.5 * 1.2 = 27, wherever that node stands in the list.
INSTANTIATE_TEST_SUITE_P(
    Examples, FloatNodeFormula,
    ::testing::Values(
        Example{"no nodes", {}, 0},
        Example{"base and added parts with their multipliers",
                {{NodeType::BaseValue, 100},
                 {NodeType::BaseMultiply, 0.25f},
                 {NodeType::AddValue, 10},
                 {NodeType::AddMultiply, 1}},
                145},
        Example{"queue add then multiply",
                {{NodeType::BaseValue, 10}, {NodeType::QueueValue, 5}, {NodeType::QueueMultiply, 0.5f}},
                22.5f},
        Example{"queue multiply then add",
                {{NodeType::BaseValue, 10}, {NodeType::QueueMultiply, 0.5f}, {NodeType::QueueValue, 5}},
                20},
        Example{"final multiplier scales the queue's result",
                {{NodeType::FinalMultiply, 0.2f},
                 {NodeType::BaseValue, 10},
                 {NodeType::QueueValue, 5},
                 {NodeType::QueueMultiply, 0.5f}},
                27},
        Example{"a base multiplier of -1 cancels only the base part",
                {{NodeType::BaseValue, 80}, {NodeType::BaseMultiply, -1}, {NodeType::AddValue, 7}},
                7},
        Example{"order outside the queue does not matter",
                {{NodeType::AddValue, 10},
                 {NodeType::BaseMultiply, 0.5f},
                 {NodeType::BaseValue, 20},
                 {NodeType::BaseValue, 20}},
                70}),
    CaseName{});

TEST(FloatNode, ValueIsCachedUntilUpdateValue) {
    FloatNode number;
    EXPECT_FALSE(number.inited);
    number.AddNode("base", NodeType::BaseValue, 50);
    EXPECT_FLOAT_EQ(number.Value(), 50);  // the first read computes
    EXPECT_TRUE(number.inited);
    // A multiplier of 1 adds one whole share, so after the update the value is 50 * (1 + 1) = 100.
    auto shield = number.AddNode("shield", NodeType::FinalMultiply, 1);
    EXPECT_FLOAT_EQ(number.Value(), 50);  // still the previous result
    number.UpdateValue();
    EXPECT_FLOAT_EQ(number.Value(), 100);
    EXPECT_FLOAT_EQ(number.totalBaseValue, 50);
    EXPECT_FLOAT_EQ(number.totalFinalMultiply, 1);
    // Removal reports whether the node was found, so the second try returns false. The cached 100
    // stays until the next UpdateValue.
    EXPECT_TRUE(number.RemoveNode(shield));
    EXPECT_FALSE(number.RemoveNode(shield));
    EXPECT_FLOAT_EQ(number.Value(), 100);
    number.UpdateValue();
    EXPECT_FLOAT_EQ(number.Value(), 50);
}

TEST(FloatNode, SumsAccumulateInDoublePrecision) {
    FloatNode number;
    // In float arithmetic 16777216 + 1 + 1 stays 16777216; summed in double it is 16777218.
    number.AddNode(NodeType::BaseValue, 16777216.0f);
    number.AddNode(NodeType::BaseValue, 1);
    number.AddNode(NodeType::BaseValue, 1);
    number.UpdateValue();
    // Compared exactly on purpose: floats of this size are 2 apart, so the tolerance of
    // EXPECT_FLOAT_EQ would also accept 16777216 and hide a lost sum.
    EXPECT_EQ(number.totalBaseValue, 16777218.0f);
}

TEST(FloatNode, OperationsByName) {
    FloatNode number("atk");
    // Names needn't be unique. The single-node calls act on the first match in list order, the
    // plural ones on every match.
    auto first = number.AddNode("item", NodeType::BaseMultiply, 0.25f);
    number.AddNode("base", NodeType::BaseValue, 10);
    auto second = number.AddNode("item", NodeType::AddValue, 3);
    EXPECT_EQ(number.GetNode("item"), first);
    EXPECT_EQ(number.GetNodes("item"), (NodeList{first, second}));
    EXPECT_EQ(number.GetNode(1)->name, "base");
    // Indexes start at 0 and three nodes exist, so 3 is the first one out of range. A missing name
    // gives nullptr instead of an exception.
    EXPECT_THROW(number.GetNode(3), std::out_of_range);
    EXPECT_FALSE(number.HasNode("ITEM"));  // names are case-sensitive
    EXPECT_EQ(number.GetNode("missing"), nullptr);

    // Nodes are changed in place, so the pointer kept in first sees the new value, and then the
    // new type.
    EXPECT_TRUE(number.UpdateNode("item", 0.5f));
    EXPECT_FLOAT_EQ(first->value, 0.5f);
    EXPECT_TRUE(number.UpdateNode("item", NodeType::FinalMultiply));
    EXPECT_EQ(first->type, NodeType::FinalMultiply);
    EXPECT_FALSE(number.UpdateNode("missing", NodeType::AddValue, 1));
    number.UpdateOrAddNode("missing", NodeType::AddValue, 1);
    EXPECT_TRUE(number.HasNode("missing"));

    EXPECT_TRUE(number.RemoveNode("item"));  // only the first of the two
    EXPECT_FALSE(number.HasNode(first));
    EXPECT_TRUE(number.HasNode(second));
    number.RemoveNodes("missing");
    // Puts a second "item" beside the one still there, so RemoveNodes has two matches to clear.
    number.AddNode("item", NodeType::AddValue, 1);
    number.RemoveNodes("item");
    EXPECT_FALSE(number.HasNode("item"));
    EXPECT_FALSE(number.RemoveNode("item"));
}

TEST(FloatNode, AdoptsTheGivenListItself) {
    auto list = std::make_shared<NodeList>();
    FloatNode number("hp", list);
    // The node is pushed after construction and still counts, because the number shares the list
    // instead of copying it. No UpdateValue is needed, as nothing has been read yet.
    list->push_back(std::make_shared<Node>("base", NodeType::BaseValue, 40));
    EXPECT_FLOAT_EQ(number.Value(), 40);
    FloatNode single("def", std::make_shared<Node>("base", NodeType::BaseValue, 3));
    EXPECT_FLOAT_EQ(single.Value(), 3);
}

class TimedModifier : public WorldTest {};

TEST_F(TimedModifier, CountsForItsDurationOfScaledTimeThenRecomputes) {
    FloatNode number;
    number.AddNode("base", NodeType::BaseValue, 100);
    number.UpdateValue();
    auto buff = std::make_shared<Node>("tang damage", NodeType::BaseMultiply, 0.25f);
    FloatNodeExtension::AddNodeInDuration(number, buff, 1.0f);
    ASSERT_NE(FloatNodeExtension::floatNodeTimer(), nullptr);
    EXPECT_EQ(FloatNodeExtension::floatNodeTimer()->GetGameObject().Name(), "FloatNode Timer");
    EXPECT_TRUE(number.HasNode(buff));
    EXPECT_FLOAT_EQ(number.Value(), 100);  // added without recomputing
    number.UpdateValue();
    EXPECT_FLOAT_EQ(number.Value(), 125);

    GetWorld().RunFor(0.5);
    // Half of the one second has passed. The three seconds at scale 0 add nothing, and the 0.6
    // after resuming brings the total to 1.1, past the limit.
    SetTimeScale(0);  // a paused game holds the modifier
    GetWorld().RunFor(3.0);
    EXPECT_TRUE(number.HasNode(buff));
    EXPECT_FLOAT_EQ(number.Value(), 125);

    SetTimeScale(1);
    GetWorld().RunFor(0.6);
    EXPECT_FALSE(number.HasNode(buff));
    // No UpdateValue is called here: expiry removes the node and recomputes, unlike a plain
    // RemoveNode.
    EXPECT_FLOAT_EQ(number.Value(), 100);
}

TEST_F(TimedModifier, TheHolderGoesWithItsSceneAndPendingRemovalsWithIt) {
    GetWorld().Scenes().Register("Next", [](platform::World&, platform::Scene&) {});
    FloatNode number;
    auto node = std::make_shared<Node>(NodeType::AddValue, 5);
    FloatNodeExtension::AddNodeInDuration(number, node, 0.5f);
    GetWorld().Scenes().LoadScene("Next");
    // Runs well past the 0.5 seconds. The timer object went with the old scene, so the node stays
    // for good unless it is removed by hand.
    GetWorld().RunFor(1.0);
    EXPECT_EQ(FloatNodeExtension::floatNodeTimer(), nullptr);
    EXPECT_TRUE(number.HasNode(node));  // its removal never happened

    auto later = std::make_shared<Node>(NodeType::AddValue, 1);
    // With no timer left, this call creates one in the new scene, and expiry works again.
    FloatNodeExtension::AddNodeInDuration(number, later, 0.1f);
    ASSERT_NE(FloatNodeExtension::floatNodeTimer(), nullptr);
    GetWorld().RunFor(0.3);
    EXPECT_FALSE(number.HasNode(later));
}

TEST_F(TimedModifier, ANumberGoneOrMovedBeforeTheTimeIsUp) {
    auto gone = std::make_unique<FloatNode>();
    FloatNodeExtension::AddNodeInDuration(*gone, std::make_shared<Node>(NodeType::AddValue, 5), 0.2f);
    // The removal is still pending when the number is freed, so it must detect that and not touch
    // the old memory.
    gone.reset();  // its owner went first: the removal leaves it alone

    std::vector<FloatNode> numbers;
    numbers.emplace_back();
    auto node = std::make_shared<Node>(NodeType::AddValue, 5);
    FloatNodeExtension::AddNodeInDuration(numbers[0], node, 0.2f);
    // The number now lives at another address than the one given to AddNodeInDuration. The pending
    // removal has to follow the move, or the node would remain in numbers[0].
    numbers.emplace_back();  // reallocation moves the number
    numbers.emplace_back();
    GetWorld().RunFor(0.5);
    EXPECT_FALSE(numbers[0].HasNode(node));
    EXPECT_FLOAT_EQ(numbers[0].Value(), 0);
}

}  // namespace
