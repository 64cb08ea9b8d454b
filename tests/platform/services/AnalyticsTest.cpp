/*
 * Tests that analytics events are checked first and then appended, one JSON object to a line, to a
 * file in the data folder. The tests send events through CustomEvent, look at the result code and
 * read the file back with Lines. A refused event must leave no trace in the file, and a restart
 * must keep what was written before it.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

class AnalyticsEvents : public WorldTest {
protected:
    Analytics& GetAnalytics() { return GetWorld().Service<Analytics>(); }
    // Reads the whole file afresh on each call. A missing file gives an empty list, while a line
    // that is not complete JSON throws and fails the test.
    std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(GetAnalytics().FilePath());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsEvents, EventsAreAppendedAsJsonLinesInTheDataFolder) {
    // The clock is set to a fixed moment because the exact time text is compared below.
    GetWorld().GetClock().Set(DateTime::FromParts(2026, 3, 14, 9, 26, 53));
    EXPECT_EQ(
        GetAnalytics().CustomEvent("adventure level win", {{"chapter", 1}, {"level", 4}, {"do kho", 2}}),
        AnalyticsResult::Ok);
    EXPECT_EQ(
        GetAnalytics().CustomEvent("test", {{"ratio", 0.5}, {"first", true}, {"who", std::string("vuro")}}),
        AnalyticsResult::Ok);
    EXPECT_EQ(GetAnalytics().FilePath(), dataDir_.Str() + "/analytics.jsonl");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Compares the exact text, so key order counts. Values keep the order in which they were
    // passed, with "do kho" last, and the ordered JSON type preserves it on reading.
    EXPECT_EQ(
        lines[0].dump(),
        R"({"event":"adventure level win","time":"2026-03-14T09:26:53","values":{"chapter":1,"level":4,"do kho":2}})");
    EXPECT_EQ(lines[1]["values"]["who"], "vuro");
    EXPECT_EQ(lines[1]["values"]["first"], true);
    // A later run appends to the same file.
    Restart();
    // Two lines from before the restart and this one make three; opening the file must not empty
    // it.
    EXPECT_EQ(GetAnalytics().CustomEvent("again"), AnalyticsResult::Ok);
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(AnalyticsEvents, BadEventsAreRefusedAndNothingIsWritten) {
    AnalyticsValues many;
    // The loop includes the limit itself and so makes one value too many. The names run a, b, c
    // and so on, all different, so that the repeated name rule cannot be what refuses them.
    for (int i = 0; i <= Analytics::kMaxValues; ++i)
        many.push_back({std::string(1, static_cast<char>('a' + i)), i});
    // Each row breaks one rule and is otherwise acceptable, so the expected code points to that
    // rule.
    struct Case {
        const char* what;
        std::string name;
        AnalyticsValues values;
        AnalyticsResult expected;
    } cases[] = {
        {"empty name", "", {}, AnalyticsResult::InvalidData},
        {"empty value name", "e", {{"", 1}}, AnalyticsResult::InvalidData},
        {"repeated value name", "e", {{"a", 1}, {"a", 2}}, AnalyticsResult::InvalidData},
        {"not a number", "e", {{"x", std::nan("")}}, AnalyticsResult::InvalidData},
        {"infinite", "e", {{"x", std::numeric_limits<double>::infinity()}}, AnalyticsResult::InvalidData},
        {"not UTF-8", "e", {{"t", std::string("\xff\xfe")}}, AnalyticsResult::InvalidData},
        {"too many", "e", many, AnalyticsResult::TooManyItems},
        {"too long", std::string(5000, 'x'), {}, AnalyticsResult::SizeLimitReached},
    };
    for (const auto& c : cases) EXPECT_EQ(GetAnalytics().CustomEvent(c.name, c.values), c.expected) << c.what;
    // Checked once after all rows: a single partly written event would show up here.
    EXPECT_TRUE(Lines().empty());
    EXPECT_STREQ(ToString(AnalyticsResult::Ok), "Ok");
}

TEST_F(AnalyticsEvents, QuotesAndNewlinesStayInsideTheirLine) {
    EXPECT_EQ(GetAnalytics().CustomEvent("say \"hi\"\nthere", {{"k\n", std::string("a\"b")}}),
              AnalyticsResult::Ok);
    auto lines = Lines();
    // A raw newline in the event name or the value name would split the record, giving more lines
    // or a parse error. One line shows that they were escaped.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "say \"hi\"\nthere");
}

}  // namespace
}  // namespace platform
