/*
 * Checks how rich-text markup is split into runs of text or sprites with a colour, size and
 * strikethrough, and how colour values are read. Expected runs are written in a short form,
 * converted to real runs, and turned into strings by the same formatter as the parser's output.
 * Comparing strings keeps the tables brief and makes a failed case readable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

using namespace platform;

namespace {

// A run written compactly: its text (or "[sprite:name#index]"), colour as bytes or none, size and strike.
struct R {
    // A leading "[sprite:" makes this a sprite run, so plain text starting that way cannot be
    // expressed here.
    std::string what = {};
    std::optional<uint32_t> rgba = std::nullopt;  // 0xRRGGBBAA
    // A percentage, unless absolute is set; then it is a size in units, as for "<size=40>".
    float size = 100;
    bool absolute = false;
    bool strike = false;
};

// Gives, for example, "b" #FFFF00FF size 100%, with the quotes included. The size is cut to a
// whole number.
std::string Describe(const RichTextRun& r) {
    std::string s = r.kind == RichTextRun::Kind::Sprite
                        ? "[sprite:" + r.sprite + "#" + std::to_string(r.spriteIndex) + "]"
                        : "\"" + r.text + "\"";
    // A run without a colour prints none, which keeps it distinct from one explicitly coloured
    // white.
    if (r.color) {
        char buf[16];
        std::snprintf(buf, sizeof buf, " #%02X%02X%02X%02X", r.color->R8(), r.color->G8(), r.color->B8(),
                      r.color->A8());
        s += buf;
    }
    s += " size " + std::to_string(static_cast<int>(r.size)) + (r.sizeIsAbsolute ? "u" : "%");
    if (r.strikethrough) s += " strike";
    return s;
}

// Builds a real run and hands it to the other overload, so both sides of a comparison share one
// format.
std::string Describe(const R& r) {
    RichTextRun run;
    if (r.what.rfind("[sprite:", 0) == 0) {
        run.kind = RichTextRun::Kind::Sprite;
        auto hash = r.what.find('#');
        // The prefix is 8 characters long. In "[sprite:coin#2]" the hash is at 12, so the name is
        // the 4 characters from 8, and the index is the 15 - 12 - 2 = 1 character after the hash.
        run.sprite = r.what.substr(8, hash - 8);
        run.spriteIndex = std::stoi(r.what.substr(hash + 1, r.what.size() - hash - 2));
    } else {
        run.text = r.what;
    }
    // Unpacks from the top byte down: 0x008000FF gives red 0, green 0x80, blue 0, alpha 0xFF.
    if (r.rgba)
        run.color =
            Color::FromBytes(*r.rgba >> 24, (*r.rgba >> 16) & 0xff, (*r.rgba >> 8) & 0xff, *r.rgba & 0xff);
    run.size = r.size;
    run.sizeIsAbsolute = r.absolute;
    run.strikethrough = r.strike;
    return Describe(run);
}

struct Case {
    const char* source;
    std::vector<R> runs;
};

// Closing a colour returns to the enclosing one, and a size left open runs on past it. Text that
// is not a valid tag stays in the surrounding run, but a closing colour tag is dropped even when
// its opening was rejected or absent.
TEST(RichText, ParsesTheMarkup) {
    const Case cases[] = {
        {"plain text", {{"plain text"}}},
        {"<color=red>Lỗi</color> rồi", {{"Lỗi", 0xFF0000FF}, {" rồi"}}},
        // Nested colour and size; the inner colour ends and the outer one comes back.
        {"<color=#00FF00>a<color=yellow>b</color>c<size=75%>d</size></color>e",
         {{"a", 0x00FF00FF}, {"b", 0xFFFF00FF}, {"c", 0x00FF00FF}, {"d", 0x00FF00FF, 75}, {"e"}}},
        // The combat-power line of the equipment panel.
        {"120<color=green><size=75%>(15<sprite=\"arrow_up\" index=0>)</color>",
         {{"120"}, {"(15", 0x008000FF, 75}, {"[sprite:arrow_up#0]", 0x008000FF, 75}, {")", 0x008000FF, 75}}},
        {"1-2<sprite=\"sao vang\" index=0>", {{"1-2"}, {"[sprite:sao vang#0]"}}},
        {"<sprite=\"coin\" index=2>", {{"[sprite:coin#2]"}}},
        {"<s>cũ</s> mới", {{"cũ", std::nullopt, 100, false, true}, {" mới"}}},
        {"<size=40>big</size>", {{"big", std::nullopt, 40, true}}},
        {"<color=#ff000080>half</color>", {{"half", 0xFF000080}}},
        {"<color=#0f0>short</color>", {{"short", 0x00FF00FF}}},
        // Left open: applies to the end.
        {"<color=red>open", {{"open", 0xFF0000FF}}},
        // Not tags: shown as they are.
        {"a <color=red b", {{"a <color=red b"}}},
        {"x <color=nonsense>y</color>", {{"x <color=nonsense>y"}}},
        {"2 < 3 and <b>bold</b>", {{"2 < 3 and <b>bold</b>"}}},
        {"<sprite=arrow>", {{"<sprite=arrow>"}}},
        {"<size=-5%>z", {{"<size=-5%>z"}}},
        {"<<color=blue>x", {{"<", std::nullopt}, {"x", 0x0000FFFF}}},
        {"</color>stray close", {{"stray close"}}},
    };
    for (const Case& c : cases) {
        // Whole lists are compared, so a wrong number of runs fails as well as a wrong run.
        std::vector<std::string> got, want;
        for (auto& r : RichText::Parse(c.source)) got.push_back(Describe(r));
        for (auto& r : c.runs) want.push_back(Describe(r));
        EXPECT_EQ(got, want) << "source: " << c.source;
    }
}

TEST(RichText, MarkupCanBeSwitchedOff) {
    auto runs = RichText::Parse("<color=red>x</color>", false);
    // Stops the test here if the count is off, since the lines below index the first run.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<color=red>x</color>");
    EXPECT_FALSE(runs[0].color);
    // Plain text drops the tags and the sprite but keeps the words and the space between them.
    EXPECT_EQ(RichText::PlainText("<color=red>Hết</color> <s>giờ</s><sprite=\"x\">"), "Hết giờ");
}

TEST(RichText, Colours) {
    // Colour names ignore case.
    EXPECT_EQ(RichText::ParseColor("RED"), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(RichText::ParseColor("#FF7C00"), Color::FromBytes(0xFF, 0x7C, 0x00));
    // Five digits is no accepted length; the table above uses three, six and eight.
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor(""));
}

}  // namespace
