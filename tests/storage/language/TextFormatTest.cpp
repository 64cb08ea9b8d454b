/*
 * Checks the text formatter by comparing inputs with the exact strings expected of them. Format
 * turns each item of its argument list into a TextArgument, whose Text() supplies the characters
 * put in place of a numbered placeholder; a text that does not fit its arguments throws. The
 * capitalising functions are tried on several scripts and on bytes that are no valid UTF-8. The
 * calls share no state, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/language/TextFormat.h"

namespace {

using Kovalt::Language::TextArguments;
using Kovalt::Language::TextFormat;

TEST(TextFormat, FillsNumberedPlaceholdersWithTheArgumentsTextForms) {
    EXPECT_EQ(TextFormat::Format("Tiêu diệt {0} quái: {1}/{2}", {12, 0, 12}), "Tiêu diệt 12 quái: 0/12");
    EXPECT_EQ(TextFormat::Format("{1} before {0}, {0} again", {"a", "b"}), "b before a, a again");
    EXPECT_EQ(TextFormat::Format("{0} and {1}", {1.5f, 150.0}), "1.5 and 150");
    // Doubled braces give one literal brace. What follows a colon or comma is accepted but has no
    // effect: both forms show a plain 7, neither "07" nor a padded one.
    EXPECT_EQ(TextFormat::Format("{{literal}} {0:00} {0,5}", {7}), "{literal} 7 7");
    EXPECT_EQ(TextFormat::Format("no placeholder", {}), "no placeholder");
}

TEST(TextFormat, NumbersShowInPlainDigitsNeverInExponentForm) {
    using Kovalt::Language::TextArgument;
    struct Row {
        TextArgument argument;
        const char* text;
    };
    // A float must show the shortest digits that stand for it as a float: 0.1f gives "0.1", not
    // the longer digits it has once widened to double.
    const Row rows[] = {
        {100000.0f, "100000"}, {100000.0, "100000"},    {1234567.0f, "1234567"},
        {2.5e9, "2500000000"}, {-250000.0f, "-250000"}, {0.1f, "0.1"},
        {2.5, "2.5"},          {0.0001f, "0.0001"},     {0.0, "0"},
        {1.5f, "1.5"},         {150.0, "150"},          {1e20, "1e+20"},
        {0.000001, "1e-06"},  // beyond the plain range the shortest form stays
    };
    for (const auto& row : rows) EXPECT_EQ(row.argument.Text(), row.text);
    EXPECT_EQ(TextFormat::Format("{0} gold", {100000.0f}), "100000 gold");
}

TEST(TextFormat, RefusesPlaceholdersThatDoNotFitTheArguments) {
    // With one argument only {0} exists, so {1} is out of range; the others are an unclosed brace,
    // a stray closing one, a name, an empty placeholder and a negative number.
    for (const char* text : {"{1}", "{0", "a } b", "{x}", "{}", "{-1}"}) {
        EXPECT_ANY_THROW(TextFormat::Format(text, {"only one"})) << text;
    }
}

struct CaseRow {
    const char* text;
    const char* camel;
    const char* first;
};

TEST(TextFormat, CapitalisesWordsAndFirstLettersInEveryScript) {
    const CaseRow rows[] = {
        {"ban khong du coin", "Ban Khong Du Coin", "Ban khong du coin"},
        {"two  spaces", "Two  Spaces", "Two  spaces"},
        {" leading space", " Leading Space", " leading space"},
        {"đã có lỗi xảy ra", "Đã Có Lỗi Xảy Ra", "Đã có lỗi xảy ra"},
        {"ưu đãi ơn huệ", "Ưu Đãi Ơn Huệ", "Ưu đãi ơn huệ"},
        {"ấn định ịt ỹ ăn ĩ ũ", "Ấn Định Ịt Ỹ Ăn Ĩ Ũ", "Ấn định ịt ỹ ăn ĩ ũ"},
        {"émile à ô", "Émile À Ô", "Émile à ô"},
        {"мир αβ", "Мир Αβ", "Мир αβ"},
        {"already Upper CASE", "Already Upper CASE", "Already Upper CASE"},
        {"1st place", "1st Place", "1st place"},
        {"x", "X", "X"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TextFormat::ConvertToCamel(row.text), row.camel) << row.text;
        EXPECT_EQ(TextFormat::UpperCaseFirstChar(row.text), row.first) << row.text;
    }
}

TEST(TextFormat, UpperCaseOfSingleCodePoints) {
    EXPECT_EQ(TextFormat::ToUpper(U'đ'), U'Đ');
    EXPECT_EQ(TextFormat::ToUpper(U'ư'), U'Ư');
    EXPECT_EQ(TextFormat::ToUpper(U'ơ'), U'Ơ');
    EXPECT_EQ(TextFormat::ToUpper(U'ạ'), U'Ạ');
    EXPECT_EQ(TextFormat::ToUpper(U'ỹ'), U'Ỹ');
    // The capital of ÿ (U+00FF) is U+0178. Subtracting 0x20, which works for its neighbours, would
    // give U+00DF, the letter ß.
    EXPECT_EQ(TextFormat::ToUpper(U'ÿ'), U'Ÿ');
    EXPECT_EQ(TextFormat::ToUpper(U'ı'), U'I');
    EXPECT_EQ(TextFormat::ToUpper(U'ź'), U'Ź');
    // Letters without a lower/upper pair and upper-case letters stay as they are.
    for (char32_t c : {U'Đ', U'A', U'1', U' ', U'÷', U'ĸ', U'漢'}) EXPECT_EQ(TextFormat::ToUpper(c), c);
}

TEST(TextFormat, KeepsBytesThatAreNotUtf8) {
    // The literal is split because "\xffabc" would take a, b and c as further hex digits.
    std::string broken =
        "\xff"
        "abc";
    EXPECT_EQ(TextFormat::UpperCaseFirstChar(broken), broken);
    // The last byte opens a two-byte sequence that never ends; it is passed through while the word
    // before it is still capitalised.
    EXPECT_EQ(TextFormat::ConvertToCamel("a \xc3"), "A \xc3");
}

}  // namespace
