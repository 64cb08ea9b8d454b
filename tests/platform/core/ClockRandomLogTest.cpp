/*
 * Checks dates, the world's clock, its random numbers and the log's colour tags. The date and log
 * tests work on plain values, while the clock and random tests need a world, which they run or
 * restart to see what carries over.
 */
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

TEST(DateTimes, CalendarArithmetic) {
    DateTime d = DateTime::FromParts(2024, 2, 28, 23, 30, 15, 250);
    EXPECT_EQ(d.AddDays(1).Day(), 29);  // leap day
    EXPECT_EQ(d.AddDays(2).Month(), 3);
    // Half an hour after 23:30:15 is 00:00:15 the next day; Date() then drops the time, leaving
    // the 29th.
    EXPECT_EQ(d.AddMinutes(30).Date(), DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(DateTime::FromParts(2026, 12, 27).DayOfWeekValue(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeekValue(), DayOfWeek::Monday);
    // February has no 31st, so the day is cut back to the last one of the month instead of
    // spilling into March.
    EXPECT_EQ(DateTime::FromParts(2025, 1, 31).AddMonths(1), DateTime::FromParts(2025, 2, 28));
    EXPECT_NEAR((DateTime::FromParts(2026, 1, 2) - DateTime::FromParts(2026, 1, 1)).TotalSeconds(), 86400,
                1e-9);
    EXPECT_EQ(d.Format("dd-MM-yyyy HH:mm:ss"), "28-02-2024 23:30:15");
}

TEST(DateTimes, ParseNeedsTheExactPatternAndAValidDate) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Days need both digits, the separators must match, nothing may follow the pattern, and the
    // date must exist.
    for (auto c : {Case{"05-03-2026", true}, Case{"5-03-2026", false}, Case{"31-02-2026", false},
                   Case{"05-03-2026 ", false}, Case{"05/03/2026", false}, Case{"", false}}) {
        EXPECT_EQ(DateTime::Parse(c.text, "dd-MM-yyyy").has_value(), c.ok) << c.text;
    }
    auto full = DateTime::Parse("01-01-2027 00:00:05", "dd-MM-yyyy HH:mm:ss");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Second(), 5);
    EXPECT_FALSE(DateTime::Parse("01-01-2027 24:00:00", "dd-MM-yyyy HH:mm:ss"));
}

class Clocks : public WorldTest {};

TEST_F(Clocks, SetClockAdvancesWithRealTimeNotScaledTime) {
    GetWorld().GetClock().Set(DateTime::FromParts(2026, 12, 31, 23, 59, 59));
    GetWorld().GetTime().SetTimeScale(0);
    // 2.1 s after 23:59:59 is just past 00:00:01, so the year turns over as well, even with game
    // time stopped.
    GetWorld().RunFor(2.1);
    DateTime now = GetWorld().GetClock().Now();
    EXPECT_EQ(now.Year(), 2027);
    EXPECT_EQ(now.Second(), 1);
}

TEST_F(Clocks, RandomIsSeededPerWorld) {
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(GetWorld().GetRandom().Range(0, 1000));
    Restart();  // same seed
    // The new world must give the same five numbers in the same order, so nothing may draw from
    // its generator before this loop.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GetWorld().GetRandom().Range(0, 1000), first[i]);
    for (int i = 0; i < 1000; ++i) {
        float r = GetWorld().GetRandom().RangeExclusive(0, 100);
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 100.0f);
        // The upper end is left out for whole numbers: 3 to 5 gives 3 or 4. When both ends are
        // equal, as below, that value comes back.
        int n = GetWorld().GetRandom().Range(3, 5);
        ASSERT_TRUE(n == 3 || n == 4);
    }
    EXPECT_EQ(GetWorld().GetRandom().Range(5, 5), 5);
}

TEST(Logging, ColourTagsBecomeTerminalColoursOrAreStripped) {
    // The lone "<" in "x<y" is not a tag and has to survive the stripping.
    std::string rich = "<color=red>Sync failed</color>: <color=blue>path</color> x<y";
    EXPECT_EQ(Log::StripTags(rich), "Sync failed: path x<y");
    std::string term = Log::ToTerminal(rich);
    EXPECT_NE(term.find("\033[31mSync failed"), std::string::npos);
    EXPECT_EQ(term.find("<color"), std::string::npos);
    LogCapture capture;
    Log::Error(rich, "ctx");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, rich);  // sinks get the tags as written
}

}  // namespace
