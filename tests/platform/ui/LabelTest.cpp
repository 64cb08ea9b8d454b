#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

class Labels : public UiTest {
protected:
    Label* Make(const std::string& text, Vec2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
        return ui::AddLabel(Canvas(), "label", ui::Place::At(ui::Anchor::Center, {0, 0}, size), text, 36,
                            alignment);
    }
    static std::string Joined(const LabelLayout& l) {
        std::string s;
        for (auto& it : l.items) s += it.isSprite ? "[" + it.sprite + "]" : it.text;
        return s;
    }
};

TEST_F(Labels, WrapsVietnameseAtTheWidthAndKeepsEveryWord) {
    const std::string text = "Bạn không đủ năng lượng để vào màn chơi này, hãy chờ hồi phục";
    Label* l = Make(text, {400, 300});
    const LabelLayout& wrapped = l->Layout();
    EXPECT_GT(wrapped.lineCount, 1);
    Rect r = l->GetRectTransform().GetRect();
    for (auto& it : wrapped.items) EXPECT_LE(it.box.XMax(), r.XMax() + 0.5f) << it.text;
    EXPECT_LE(wrapped.size.x, 400.5f);
    // Line breaks drop the spaces they replace; all words are there, in order.
    std::string joined;
    for (auto& it : wrapped.items) joined += it.text;
    std::string noSpaces = text;
    std::erase(noSpaces, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, noSpaces);

    // The same breaks at another window size: layout is measured in canvas units.
    int lines = wrapped.lineCount;
    SetScreen(1280, 720);
    EXPECT_EQ(l->Layout().lineCount, lines);

    l->wrap = false;
    EXPECT_EQ(l->Layout().lineCount, 1);
    EXPECT_GT(l->Layout().size.x, 400);
}

TEST_F(Labels, AlignmentPlacesTheBlock) {
    Label* l = Make("Nhận", {600, 200}, TextAnchor::MiddleCenter);
    const LabelLayout& a = l->Layout();
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_NEAR(a.items[0].box.Center().x, 0, 0.5f);
    EXPECT_NEAR(a.items[0].box.Center().y, 0, 4);  // the line's box, within its ascent/descent balance

    l->alignment = TextAnchor::LowerRight;
    const LabelLayout& b = l->Layout();
    EXPECT_NEAR(b.items[0].box.XMax(), 300, 0.5f);
    EXPECT_GE(b.items[0].box.YMin(), -100 - 0.5f);
    EXPECT_LT(b.items[0].box.YMin(), -100 + 12);
}

TEST_F(Labels, RunsCarryTheirLook) {
    Label* l =
        Make("120<color=green><size=75%>(15<sprite=\"arrow_up\" index=0>)</color>\n<s>cũ</s> <color=red",
             {900, 300});
    const LabelLayout& a = l->Layout();
    EXPECT_EQ(a.lineCount, 2);
    EXPECT_EQ(Joined(a), "120(15[arrow_up])cũ <color=red");
    ASSERT_GE(a.items.size(), 5u);
    EXPECT_EQ(a.items[0].size, 36);
    EXPECT_EQ(a.items[1].size, 27);
    EXPECT_TRUE(a.items[1].color.has_value());
    EXPECT_TRUE(a.items[2].isSprite);
    EXPECT_EQ(a.items[2].box.width, 27);
    // The sprite follows the text on the same line, the second line starts at the left again.
    EXPECT_NEAR(a.items[2].box.XMin(), a.items[1].box.XMax(), 0.01f);
    EXPECT_TRUE(a.items[4].strikethrough);
    EXPECT_NEAR(a.items[4].box.XMin(), -450, 0.01f);
    EXPECT_LT(a.items[4].box.YMax(), a.items[0].box.YMin() + 1);
}

// A price or a combat power written with markup in the middle of a word wraps as one word: the coin
// stays with its amount, a coloured half stays with the rest of its number.
TEST_F(Labels, AWordSplitByMarkupWrapsWhole) {
    struct Case {
        const char* text;
        const char* fits;  // what still fits on the first line: the label is this wide
        const char* word;  // the last word, as its items join
    } cases[] = {
        {"Giá bán 1200<sprite=\"coin\" index=0>", "Giá bán 1200", "1200[coin]"},
        {"Giá bán 12<color=yellow>00</color>", "Giá bán 12", "1200"},
        {"Lực chiến <size=75%>+</size>12<color=yellow>00</color>", "Lực chiến +12", "+1200"},
    };
    for (const auto& c : cases) {
        Restart();
        SetScreen(1920, 1080);
        float width = GetWorld().Service<TextEngine>().Measure(c.fits, 36).x + 1;
        Label* l = Make(c.text, {width, 300});
        const LabelLayout& layout = l->Layout();
        EXPECT_EQ(layout.lineCount, 2) << c.text;
        // The second line (a line lower by far more than the sizes move a box) holds the whole word,
        // from the left edge.
        LabelLayout second;
        float firstLine = layout.items.front().box.Center().y;
        for (auto& it : layout.items)
            if (it.box.Center().y < firstLine - 20) second.items.push_back(it);
        EXPECT_EQ(Joined(second), c.word) << c.text;
        ASSERT_FALSE(second.items.empty()) << c.text;
        EXPECT_NEAR(second.items.front().box.XMin(), -width / 2, 0.01f) << c.text;
    }
}

}  // namespace
