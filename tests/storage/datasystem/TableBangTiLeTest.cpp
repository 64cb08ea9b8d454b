/*
 * Checks the weighted draw and the parser of probability tables, with no database behind them. A
 * table is an ordered list of entries with weights, and Draw walks it adding weights until the sum
 * passes the number given. Order therefore decides which number belongs to which entry, and that
 * is why the parser has to keep the order of the text. Draws with a given number test the exact
 * borders, and draws with a seeded generator test the shares.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Random.h"
#include "storage/datasystem/TableBangTiLe.h"

namespace {

using DataSystem::BangTiLe;
using DataSystem::TableBangTiLe;

TEST(TableBangTiLe, DrawTakesTheFirstEntryWhoseRunningSumExceedsTheNumber) {
    BangTiLe<std::string> table = {{"a", 30}, {"b", 70}};
    struct Row {
        float r;
        const char* expected;
    };
    // The running sums are 30 and 100. The number has to be below the sum, so 30 itself already
    // belongs to b. 29.999998 and 99.99999 are the last floats below the two borders.
    for (Row row : {Row{0, "a"}, Row{29.5f, "a"}, Row{29.999998f, "a"}, Row{30, "b"}, Row{99.99999f, "b"}}) {
        EXPECT_EQ(TableBangTiLe::Draw(table, row.r), row.expected) << row.r;
    }
    // 100 itself is never drawn; a table that sums to 100 has nothing left for it.
    EXPECT_THROW(TableBangTiLe::Draw(table, 100.0f), std::runtime_error);
}

TEST(TableBangTiLe, ATableShortOf100FailsWithTheGamesMessage) {
    BangTiLe<std::string> table = {{"a", 30}, {"b", 60}};
    try {
        // The weights add up to 90, so 95 finds no entry. The shortfall shows only when a draw
        // lands in the gap: 89.9 below still gives b.
        TableBangTiLe::Draw(table, 95.0f);
        FAIL() << "the draw of 95 over 90 should fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bảng tỉ lệ không có tổng bằng 100");
    }
    EXPECT_EQ(TableBangTiLe::Draw(table, 89.9f), "b");
    EXPECT_THROW(TableBangTiLe::Draw(BangTiLe<std::string>{}, 0.0f), std::runtime_error);
}

TEST(TableBangTiLe, EntriesOfWeightZeroAreNeverDrawn) {
    // At 0 the first sum is 0, which does not exceed the number, so entry 1 is passed over. Entry
    // 3 cannot be reached, because the sum is already 100 at entry 2.
    BangTiLe<int> table = {{1, 0}, {2, 100}, {3, 0}};
    EXPECT_EQ(TableBangTiLe::Draw(table, 0.0f), 2);
    platform::Random random(7);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(TableBangTiLe::Draw(table, random), 2);
}

TEST(TableBangTiLe, RandomDrawsFollowTheWeightsAndNeverFailOnAFullTable) {
    BangTiLe<std::string> table = {{"a", 30}, {"b", 70}};
    platform::Random random(11);
    int a = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) a += TableBangTiLe::Draw(table, random) == "a";
    // The seed is fixed, so the run repeats. The standard error of 20000 draws is about 0.003,
    // which leaves the tolerance of 0.02 wide.
    EXPECT_NEAR(static_cast<double>(a) / n, 0.30, 0.02);
}

TEST(TableBangTiLe, ParseKeepsTheOrderOfTheText) {
    auto table = TableBangTiLe::Parse<std::string>(R"({"c": 10, "a": 20.5, "b": 69.5})");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].first, "c");
    EXPECT_EQ(table[1].first, "a");
    EXPECT_FLOAT_EQ(table[1].second, 20.5f);
    EXPECT_EQ(table[2].first, "b");
    EXPECT_EQ(TableBangTiLe::Draw(table, 5.0f), "c");
    // The sums are 10 and 30.5, so 10 falls to a.
    EXPECT_EQ(TableBangTiLe::Draw(table, 10.0f), "a");
}

TEST(TableBangTiLe, ParseReadsIntegerKeysAndJsonValues) {
    auto stars = TableBangTiLe::Parse<int>(R"({"3": 60, "1": 40})");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].first, 3);
    EXPECT_EQ(stars[1].first, 1);
    // With a JSON value type each value is kept as a whole object, and its fields are left for the
    // caller to read.
    auto drops = TableBangTiLe::Parse<std::string, nlohmann::ordered_json>(
        R"({"ruby": {"ti_le": 10, "so_luong": 2.7}, "mu": {"ti_le": 3, "so_luong": 1}})");
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].first, "ruby");
    EXPECT_FLOAT_EQ(drops[0].second["so_luong"].get<float>(), 2.7f);
}

TEST(TableBangTiLe, ParseRefusesTextsOfAnotherShape) {
    for (const char* text : {"[1, 2]", "{\"a\": \"ten\"}", "not json", "", "100"}) {
        EXPECT_ANY_THROW(TableBangTiLe::Parse<std::string>(text)) << text;
    }
    // The whole key has to be an integer: '2a' is refused, not read as 2.
    for (const char* text : {"{\"x\": 10}", "{\"1.5\": 10}", "{\"2a\": 10}", "{\"\": 10}"}) {
        EXPECT_ANY_THROW(TableBangTiLe::Parse<int>(text)) << text;
    }
}

}  // namespace
