/*
 * Checks small helpers for dates, weighted draws, shuffling, ranges, name and number pairs and
 * packaged lists. The helpers for dates, draws and shuffling take no clock or random source as an
 * argument, so their tests run in a world whose clock and seed they can set or read. The pair and
 * list tests work on plain values and need no world. Draws are tested twice: with a given roll for
 * exact limits, and with real rolls for what must hold every time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/utility/DateTimeExtension.h"
#include "foundation/utility/FloatRange.h"
#include "foundation/utility/ListColorAsset.h"
#include "foundation/utility/ListExtension.h"
#include "foundation/utility/ListSpriteAsset.h"
#include "foundation/utility/RandomExtension.h"
#include "foundation/utility/StringIntPair.h"
#include "foundation/utility/StringIntPairExtension.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// Gives each test a world, from which the helpers take the current time and the random stream.
class Helpers : public WorldTest {};

TEST_F(Helpers, IsTodayComparesCalendarDays) {
    // Half a minute after midnight: 23:59 of the day before is less than two minutes away and
    // still not today, while the last second of the same day is.
    GetWorld().GetClock().Set(DateTime::FromParts(2024, 3, 10, 0, 0, 30));
    EXPECT_TRUE(DateTimeExtension::IsToday(DateTime::FromParts(2024, 3, 10)));
    EXPECT_TRUE(DateTimeExtension::IsToday(DateTime::FromParts(2024, 3, 10, 23, 59, 59)));
    EXPECT_FALSE(DateTimeExtension::IsToday(DateTime::FromParts(2024, 3, 9, 23, 59)));
    EXPECT_FALSE(DateTimeExtension::IsToday(DateTime::FromParts(2024, 3, 11)));
    // Text stamps are read as day-month-year.
    EXPECT_TRUE(DateTimeExtension::IsToday("10-03-2024"));
    EXPECT_FALSE(DateTimeExtension::IsToday("06-11-1997"));
    // A stamp that does not parse is not today (and never throws).
    for (const char* bad : {"", "2024-03-10", "10-03-2024 00:00:00", "32-03-2024", "garbage"})
        EXPECT_FALSE(DateTimeExtension::IsToday(bad)) << bad;

    GetWorld().RunFor(60.0 * 60 * 24, 60.0);  // the clock moves on with the world: tomorrow now
    // The clock now stands at 00:00:30 on 11 March, so the same two stamps swap their answers.
    EXPECT_FALSE(DateTimeExtension::IsToday("10-03-2024"));
    EXPECT_TRUE(DateTimeExtension::IsToday("11-03-2024"));
}

TEST_F(Helpers, WeightedDrawTakesTheFirstEntryWhoseRunningSumExceedsTheRoll) {
    // The order of the table matters, since each entry owns the range after the one before it: A
    // has 0 up to 30 and B has 30 up to 100. A roll of exactly 30 does not exceed A's sum and so
    // goes to B.
    nlohmann::ordered_map<std::string, float> table{{"A", 30}, {"B", 70}};
    auto weight = [](float w) { return w; };
    EXPECT_EQ(RandomExtension::PickFromBangTiLe(table, 0, weight), "A");
    EXPECT_EQ(RandomExtension::PickFromBangTiLe(table, 29.9f, weight), "A");
    EXPECT_EQ(RandomExtension::PickFromBangTiLe(table, 30, weight), "B");
    EXPECT_EQ(RandomExtension::PickFromBangTiLe(table, 99.99f, weight), "B");
    EXPECT_FALSE(RandomExtension::PickFromBangTiLe(table, 100, weight));
    // The weights add up to 30 and are not scaled to 100, so a roll of 50 finds no entry and
    // nothing is drawn.
    nlohmann::ordered_map<std::string, float> shortTable{{"A", 10}, {"B", 20}};
    EXPECT_FALSE(RandomExtension::PickFromBangTiLe(shortTable, 50, weight));

    // The roll never reaches 100, so a full table always draws.
    std::map<int, float> wheel{{0, 50}, {1, 50}};
    for (int i = 0; i < 2000; ++i) {
        float r = RandomExtension::Roll();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 100.0f);
        // For integer keys -1 means that nothing was drawn, so a table should not use -1 as a key.
        ASSERT_NE(RandomExtension::RandomFromBangTiLe(wheel), -1);
    }
    // A weight of 0 cannot be drawn, even by a roll of 0, because the sum has to be greater than
    // the roll.
    EXPECT_EQ(RandomExtension::RandomFromBangTiLe(std::map<int, float>{{4, 0}}), -1);
    EXPECT_EQ(RandomExtension::RandomFromBangTiLe(std::map<int, float>{}), -1);
}

TEST_F(Helpers, DropTablesDrawOverTheirTiLeMembersAndLogTheRoll) {
    LogCapture logs;
    // The weight is 100, which makes the result certain for every roll. The other member plays no
    // part in the draw.
    nlohmann::ordered_map<std::string, std::map<std::string, float>> drops{
        {"ruby", {{"ti_le", 100}, {"so_luong", 2.7f}}}};
    EXPECT_EQ(RandomExtension::RandomFromBangTiLe(drops), "ruby");
    EXPECT_TRUE(logs.ContainsSubstring("Lucky Number: "));

    // The ordered JSON type keeps the members as written, and the ranges follow from that order:
    // coin below 40, ruby from 40 on.
    auto json = nlohmann::ordered_json::parse(
        R"({"coin": {"ti_le": 40, "so_luong": 5}, "ruby": {"ti_le": 60, "so_luong": 1}})");
    EXPECT_EQ(RandomExtension::PickFromBangTiLe(json, 39.5f), "coin");
    EXPECT_EQ(RandomExtension::PickFromBangTiLe(json, 40), "ruby");
    // The weights add up to 100, so this real roll must hit an entry, while the empty object on
    // the next line gives an empty result.
    EXPECT_TRUE(RandomExtension::RandomFromBangTiLe(json).has_value());
    EXPECT_FALSE(RandomExtension::RandomFromBangTiLe(nlohmann::ordered_json::object()).has_value());

    // An entry without "ti_le" is a lookup failure.
    nlohmann::ordered_map<std::string, std::map<std::string, float>> broken{{"coin", {{"so_luong", 1}}}};
    EXPECT_THROW(RandomExtension::RandomFromBangTiLe(broken), std::out_of_range);
    EXPECT_ANY_THROW(
        RandomExtension::PickFromBangTiLe(nlohmann::ordered_json::parse(R"({"coin": {"x": 1}})"), 1));
}

TEST_F(Helpers, ShuffleSwapsEveryIndexWithAnyIndexOfTheList) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    // The same draws by hand, from a stream seeded like the world's.
    Random expected(GetWorld().GetRandom().CurrentSeed());
    std::vector<int> manual = list;
    // Every step draws from the whole list, not just from the part still ahead, and the upper
    // limit 10 is excluded. Changing the range or the number of draws would give another order for
    // the same seed.
    for (int i = 0; i < 10; ++i) std::swap(manual[i], manual[expected.Range(0, 10)]);
    ListExtension::RandomIndex(list);
    EXPECT_EQ(list, manual);
    // Sorting the result back shows that the shuffle loses and doubles nothing.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    std::vector<int> empty;
    // There is no result to compare: the call just has to return without drawing an index from an
    // empty list.
    ListExtension::RandomIndex(empty);

    std::vector<std::string> seen;
    std::vector<std::string> items{"a", "b", "c"};
    // The callback gets the index first and then the element, in list order.
    ListExtension::Foreach(items,
                           [&](int i, const std::string& s) { seen.push_back(std::to_string(i) + s); });
    EXPECT_EQ(seen, (std::vector<std::string>{"0a", "1b", "2c"}));
}

TEST_F(Helpers, FloatRangeIncludesBothEnds) {
    FloatRange range(2, 3);
    // Random values are tested against the range's own check, which accepts both ends. The range
    // from 5 to 5 below shows that equal ends are valid and give that value.
    for (int i = 0; i < 500; ++i) {
        float v = range.Random();
        ASSERT_TRUE(range.InRangeEqualBoth(v)) << v;
    }
    EXPECT_TRUE(range.InRangeEqualBoth(2));
    EXPECT_TRUE(range.InRangeEqualBoth(3));
    EXPECT_FALSE(range.InRangeEqualBoth(3.0001f));
    EXPECT_FLOAT_EQ(FloatRange(5, 5).Random(), 5);
    FloatRange defaults;
    EXPECT_EQ(defaults.min, 0);
    EXPECT_EQ(defaults.max, 1);
}

TEST(StringIntPairJson, SavedAsKeyAndValueMembers) {
    // The member names are part of the saved form, so renaming them would make existing data
    // unreadable.
    nlohmann::json j = StringIntPair("coin", 1500);
    EXPECT_EQ(j.dump(), R"({"key":"coin","value":1500})");
    nlohmann::ordered_json oj = std::vector<StringIntPair>{{"skill_2", 1}};
    EXPECT_EQ(oj.dump(), R"([{"key":"skill_2","value":1}])");
    EXPECT_EQ(nlohmann::json::parse(R"({"key":"ruby","value":3})").get<StringIntPair>(),
              StringIntPair("ruby", 3));
    // A missing key is not an error: the pair keeps its default, the empty string.
    EXPECT_EQ(nlohmann::json::parse(R"({"value":3})").get<StringIntPair>(), StringIntPair("", 3));
}

TEST(StringIntPairJson, ReadsGameDataMembersByName) {
    // The caller names the two members, so data with other names than "key" and "value" can be
    // read without a type of its own.
    EXPECT_EQ(StringIntPairExtension::FromJson(R"({"id": "coin", "amount": 5})", "id", "amount"),
              StringIntPair("coin", 5));
    EXPECT_EQ(StringIntPairExtension::FromJsonToList(
                  R"([{"id": "a", "amount": 1}, {"id": "b", "amount": 2}])", "id", "amount"),
              (std::vector<StringIntPair>{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(StringIntPairExtension::FromJsonToList("[]", "id", "amount").empty());
    // The kind of failure stays visible to the caller: broken text is a parse error, a missing
    // member is out of range and a wrong type is a type error. No default is filled in here,
    // unlike in the conversion above.
    EXPECT_THROW(StringIntPairExtension::FromJson("{", "id", "amount"), nlohmann::json::parse_error);
    EXPECT_THROW(StringIntPairExtension::FromJson(R"({"id": "coin"})", "id", "amount"),
                 nlohmann::json::out_of_range);
    EXPECT_THROW(StringIntPairExtension::FromJson(R"({"id": 4, "amount": 1})", "id", "amount"),
                 nlohmann::json::type_error);
    // A single object is refused where a list is expected; it is not taken as a list of one.
    EXPECT_THROW(StringIntPairExtension::FromJsonToList(R"({"id": "a", "amount": 1})", "id", "amount"),
                 nlohmann::json::type_error);
}

// Both lists check the index. Past the end and below zero they throw and do not return a default
// entry.
TEST(PackagedLists, PickByIndex) {
    ListSpriteAsset frames{{"frame_trang", "frame_xanh"}};
    EXPECT_EQ(frames.Get(1), "frame_xanh");
    EXPECT_THROW(frames.Get(2), std::out_of_range);
    EXPECT_THROW(frames.Get(-1), std::out_of_range);
    ListColorAsset colours{{Color::White(), Color::Red()}};
    EXPECT_EQ(colours.Get(1), Color::Red());
    EXPECT_THROW(colours.Get(5), std::out_of_range);
}

}  // namespace
