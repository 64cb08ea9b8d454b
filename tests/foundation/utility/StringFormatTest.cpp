/*
 * Checks the text formatting of numbers, durations and dates, and the reading of dates and floats
 * from text. Number formats follow the .NET placeholder style and are covered by one table that
 * runs as a parameterised test; the remaining tests cover several arguments, refused formats and
 * the fixed patterns. Invalid input leads to an exception, except in the functions whose name
 * starts with Try, which report the failure through their result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/utility/StringFormat.h"
#include "tests/support/TestNames.h"

using DataSystem::Globalization::FormatArg;
using DataSystem::Globalization::StringFormat;
using platform::DateTime;
using DateTimeFormat = StringFormat::DateTimeFormat;
using thornvale::test::CaseName;

namespace {

using thornvale::test::PrintTo;

// One row of the table. The value is held as a FormatArg, which keeps its type, so a float and a
// double of the same number can expect different texts. The name becomes part of the test's name.
struct NumberCase {
    const char* name;
    const char* format;
    FormatArg value;
    const char* expected;
};

class NumberFormats : public ::testing::TestWithParam<NumberCase> {};

// The format text is added to a failure message because several rows share the same value or the
// same result.
TEST_P(NumberFormats, FormatsWithTheFixedCulture) {
    const auto& c = GetParam();
    EXPECT_EQ(StringFormat::FormatNumber(c.format, c.value), c.expected) << c.format;
}

// Rounding works on the decimal digits, not on the binary value: 1.005 is stored slightly below
// that number and still gives 1.01. The general form shows up to 7 digits for a float and 15 for a
// double, which is why 12345678 as a float turns into 1.234568E+07 and 1e15 needs an exponent
// while 1e14 does not. A negative value that rounds to zero loses its sign. A comma after the last
// digit divides by 1000, so 15300 gives 15.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormats,
    ::testing::Values(
        // "0.##": up to two decimals, halves away from zero on the value's shown digits
        NumberCase{"two decimals of double 1.005", "{0:0.##}", 1.005, "1.01"},
        NumberCase{"two decimals of float 1.005", "{0:0.##}", 1.005f, "1.01"},
        NumberCase{"two decimals of 2.5", "{0:0.##}", 2.5f, "2.5"},
        NumberCase{"two decimals of an int", "{0:0.##}", 3, "3"},
        NumberCase{"two decimals of 0.004", "{0:0.##}", 0.004f, "0"},
        NumberCase{"two decimals of -0.004", "{0:0.##}", -0.004f, "0"},
        NumberCase{"two decimals of -1.236", "{0:0.##}", -1.236, "-1.24"},
        NumberCase{"four decimals of 0.123456", "{0:0.####}", 0.123456f, "0.1235"},
        NumberCase{"four decimals of 12", "{0:0.####}", 12.0f, "12"},
        // "0" and "00"
        NumberCase{"whole of 2.5", "{0:0}", 2.5f, "3"}, NumberCase{"whole of 0.5", "{0:0}", 0.5, "1"},
        NumberCase{"whole of -2.5", "{0:0}", -2.5, "-3"},
        NumberCase{"whole of 1499.6", "{0:0}", 1499.6f, "1500"},
        NumberCase{"whole of a long", "{0:0}", int64_t{123456789012}, "123456789012"},
        NumberCase{"two digits of 5", "{0:00}", 5, "05"}, NumberCase{"two digits of 62", "{0:00}", 62, "62"},
        NumberCase{"two digits of 125", "{0:00}", 125, "125"},
        NumberCase{"two digits of -3", "{0:00}", -3, "-03"},
        NumberCase{"two digits of 9.6", "{0:00}", 9.6f, "10"},
        // the general form
        NumberCase{"general int", "{0}", 1500, "1500"}, NumberCase{"general float 0.1", "{0}", 0.1f, "0.1"},
        NumberCase{"general double 2.75", "{0}", 2.75, "2.75"},
        NumberCase{"general double third", "{0}", 1.0 / 3.0, "0.333333333333333"},
        NumberCase{"general float third", "{0}", 1.0f / 3.0f, "0.3333333"},
        NumberCase{"general large float", "{0}", 12345678.0f, "1.234568E+07"},
        NumberCase{"general double 0.00001", "{0}", 0.00001, "1E-05"},
        NumberCase{"general double 0.0001", "{0}", 0.0001, "0.0001"},
        NumberCase{"general double 1e15", "{0}", 1e15, "1E+15"},
        NumberCase{"general double 1e14", "{0}", 1e14, "100000000000000"},
        NumberCase{"general negative zero", "{0}", -0.0f, "0"},
        NumberCase{"general infinity", "{0}", std::numeric_limits<float>::infinity(), "Infinity"},
        NumberCase{"general bool", "{0}", true, "True"}, NumberCase{"general text", "{0}", "text", "text"},
        NumberCase{"general largest unsigned long", "{0}", uint64_t{18446744073709551615ull},
                   "18446744073709551615"},
        // grouping, literals, percent and alignment
        NumberCase{"grouped millions", "{0:#,0}", 1234567, "1,234,567"},
        NumberCase{"grouped with two decimals", "{0:#,0.00}", 1234.5, "1,234.50"},
        NumberCase{"grouped below a thousand", "{0:#,0}", 999, "999"},
        NumberCase{"scaled down by a thousand", "{0:0,}", 15300, "15"},
        NumberCase{"percent", "{0:0%}", 0.256f, "26%"}, NumberCase{"quoted literal", "{0:0 'kg'}", 3, "3 kg"},
        NumberCase{"optional digits of 0.5", "{0:#.##}", 0.5, ".5"},
        NumberCase{"optional digit of 0", "{0:#}", 0, ""}, NumberCase{"right aligned", "{0,5}", 42, "   42"},
        NumberCase{"left aligned", "{0,-4}|", "ab", "ab  |"},
        NumberCase{"inside rich text", "<color=yellow>{0}</color>", 25, "<color=yellow>25</color>"},
        NumberCase{"escaped braces", "{{{0}}}", 7, "{7}"}),
    CaseName{});

TEST(StringFormat, SeveralArgumentsAndRichText) {
    // Markup passes through unchanged, quotes and equals signs included, as braces alone are
    // special. 1520.4 rounds down to 1520, and 12.5 goes up to 13.
    EXPECT_EQ(StringFormat::FormatNumber(
                  "{0:0}<color=green><size=75%>({1:0}<sprite=\"arrow_up\" index=0>)</color>", 1520.4f, 12.5f),
              "1520<color=green><size=75%>(13<sprite=\"arrow_up\" index=0>)</color>");
    // An argument may be used more than once, and text and numbers can be mixed in one call.
    EXPECT_EQ(
        StringFormat::FormatNumber("<size=80%><s>{0}{2}</s></size>\n{1}{2}", 200, 150, "<sprite=\"coin\">"),
        "<size=80%><s>200<sprite=\"coin\"></s></size>\n150<sprite=\"coin\">");
    // The index picks the argument, not the order in which the placeholders appear.
    EXPECT_EQ(StringFormat::FormatNumber("{1}/{0}", 45, 12), "12/45");
}

TEST(StringFormat, MalformedFormatsAreRefused) {
    // "{1}" is well formed but points past the single argument given, and it is refused like the
    // broken ones.
    for (const char* bad : {"{0", "0}", "{1}", "{x}", "{0,a}", "{}"})
        EXPECT_THROW(StringFormat::FormatNumber(bad, 1), std::invalid_argument) << bad;
    // Named formats, sections split by a semicolon and exponents raise the same exception; they
    // are not copied into the text as literals.
    for (const char* unsupported : {"{0:N0}", "{0:0.0;(0.0)}", "{0:0.0E+0}"})
        EXPECT_THROW(StringFormat::FormatNumber(unsupported, 1.5), std::invalid_argument) << unsupported;
}

TEST(StringFormat, NumberFormatOfTheCulture) {
    // These are the same marks that the table expects, as in "1,234.50".
    EXPECT_EQ(StringFormat::GetNumberFormat().NumberDecimalSeparator, ".");
    EXPECT_EQ(StringFormat::GetNumberFormat().NumberGroupSeparator, ",");
}

TEST(StringFormat, FormatTime) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Without an hour field the hour is carried
    // into the minutes, 60 + 2 = 62, so no time is lost.
    EXPECT_EQ(StringFormat::FormatTime("mm:ss", 3725), "62:05");
    EXPECT_EQ(StringFormat::FormatTime("hh:mm:ss", 3725), "01:02:05");
    EXPECT_EQ(StringFormat::FormatTime("mm:ss", 0), "00:00");
    EXPECT_EQ(StringFormat::FormatTime("hh:mm:ss", 86399), "23:59:59");
    // Caught by hand because the message is checked too, which EXPECT_THROW cannot do. FAIL is
    // reached if nothing was thrown. The pattern is case-sensitive: "HH:mm" is not one of the
    // accepted ones.
    try {
        StringFormat::FormatTime("HH:mm", 5);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Format không hợp lệ hoặc chưa code");
    }
}

TEST(StringFormat, DateStampsUseTheFixedPatterns) {
    // Every part of this moment has a different value and most have one digit, so a swapped day
    // and month or a missing leading zero would show.
    DateTime moment = DateTime::FromParts(1997, 11, 6, 7, 8, 9);
    EXPECT_EQ(StringFormat::DateTimeToString(moment, DateTimeFormat::OnlyDate), "06-11-1997");
    EXPECT_EQ(StringFormat::DateTimeToString(moment, DateTimeFormat::OnlyTime), "07:08:09");
    EXPECT_EQ(StringFormat::DateTimeToString(moment, DateTimeFormat::DateAndTime), "06-11-1997 07:08:09");
    EXPECT_EQ(StringFormat::StringToDateTime("06-11-1997 07:08:09", DateTimeFormat::DateAndTime), moment);
    // A stamp without a time is read as midnight of its day.
    EXPECT_EQ(StringFormat::StringToDateTime("06-11-1997", DateTimeFormat::OnlyDate), moment.Date());

    // Reading is strict: a single-digit day, a date that does not exist, other separators, a
    // trailing space and empty text are all refused.
    for (const char* bad : {"6-11-1997", "31-02-2024", "06/11/1997", "06-11-1997 ", ""})
        EXPECT_THROW(StringFormat::StringToDateTime(bad, DateTimeFormat::OnlyDate), std::invalid_argument)
            << bad;
    // A date alone does not match the pattern with a time. The Try form returns an empty result
    // where the plain one would throw.
    EXPECT_FALSE(StringFormat::TryStringToDateTime("06-11-1997", DateTimeFormat::DateAndTime));
    try {
        // The cast makes a value outside the enumeration. It is refused both when writing and,
        // below, when reading.
        StringFormat::DateTimeToString(moment, static_cast<DateTimeFormat>(7));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Chưa code định dạng này");
    }
    EXPECT_THROW(StringFormat::StringToDateTime("06-11-1997", static_cast<DateTimeFormat>(-1)),
                 std::invalid_argument);
}

TEST(StringFormat, TryFloatFromString) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Spaces around the number, grouping commas, a sign, an exponent and a missing digit on one
    // side of the point are accepted. A comma in front, a space inside, an unfinished exponent and
    // trailing letters are not. 1e60 is well formed but too large for a float, so it fails as
    // well.
    for (const Case& c :
         {Case{"1,234.5", true, 1234.5f}, Case{" -2.25 ", true, -2.25f}, Case{"1e3", true, 1000},
          Case{"+.5", true, 0.5f}, Case{"7.", true, 7}, Case{"abc", false, 0}, Case{"", false, 0},
          Case{"1.2.3", false, 0}, Case{"12a", false, 0}, Case{",5", false, 0}, Case{"1e", false, 0},
          Case{"1e60", false, 0}, Case{"1 000", false, 0}}) {
        // Starts at a value that no case expects, which shows that a failed read sets the result
        // to 0 and does not leave it as it was.
        float result = 99;
        EXPECT_EQ(StringFormat::TryFloatFromString(c.text, result), c.ok) << c.text;
        EXPECT_FLOAT_EQ(result, c.value) << c.text;
    }
}

}  // namespace
