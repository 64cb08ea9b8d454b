#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::ExpectRect;
using thornvale::test::UiTest;

namespace {

// A box whose lower-left corner is at the canvas's lower-left corner, so world rectangles read as
// positions inside it (y up from its bottom).
class Layouts : public UiTest {
protected:
    RectTransform* Box(Vec2 size) {
        GameObject* canvas = Canvas();
        auto* box = ui::AddRect(canvas, "box", ui::Place::At(ui::Anchor::BottomLeft, {0, 0}, size));
        return box;
    }
    RectTransform* Child(RectTransform* box, const std::string& name, Vec2 size) {
        return ui::AddRect(&box->GetGameObject(), name, ui::Place::At(ui::Anchor::Center, {0, 0}, size));
    }
};

TEST_F(Layouts, ColumnWithPaddingSpacingAlignmentAndIgnoredChild) {
    RectTransform* box = Box({400, 600});
    auto* column = box->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 20, 20};
    column->spacing = 5;
    column->childAlignment = TextAnchor::UpperCenter;
    auto* a = Child(box, "a", {100, 50});
    auto* marker = Child(box, "marker", {30, 30});
    marker->GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    marker->SetAnchoredPosition({-150, 250});
    auto* b = Child(box, "b", {200, 30});
    auto* hidden = Child(box, "hidden", {50, 500});
    hidden->GetGameObject().SetActive(false);
    auto* c = Child(box, "c", {380, 40});
    Ui().UpdateLayout();

    // Top down from 600 - 20, each child centred horizontally in the inner width (10..390).
    ExpectRect(WorldRect(*a), {150, 530, 100, 50});
    ExpectRect(WorldRect(*b), {100, 495, 200, 30});
    ExpectRect(WorldRect(*c), {10, 450, 380, 40});
    // The ignored child keeps its own place; the hidden one takes no room.
    ExpectRect(WorldRect(*marker), {200 - 150 - 15, 300 + 250 - 15, 30, 30});

    // Fitting the height: padding + children + spacing.
    column->fitHeight = true;
    Ui().UpdateLayout();
    EXPECT_NEAR(box->Size().y, 20 + 50 + 5 + 30 + 5 + 40 + 20, 1e-3f);
    ExpectRect(WorldRect(*a), {150, 170 - 20 - 50, 100, 50});

    // Stretching gives every child the inner width.
    column->stretchChildren = true;
    Ui().UpdateLayout();
    EXPECT_NEAR(a->Size().x, 380, 1e-3f);
    EXPECT_NEAR(b->Size().x, 380, 1e-3f);
    EXPECT_NEAR(marker->Size().x, 30, 1e-3f);
}

TEST_F(Layouts, RowAlignedLowerRight) {
    RectTransform* box = Box({500, 200});
    auto* row = box->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->padding = {0, 20, 0, 10};
    row->childAlignment = TextAnchor::LowerRight;
    auto* a = Child(box, "a", {100, 50});
    auto* b = Child(box, "b", {60, 80});
    Ui().UpdateLayout();
    // The block (170 wide) ends 20 from the right; each child stands on the bottom padding.
    ExpectRect(WorldRect(*a), {310, 10, 100, 50});
    ExpectRect(WorldRect(*b), {420, 10, 60, 80});
}

TEST_F(Layouts, GridFlexibleAndFixedWithIgnoredChild) {
    RectTransform* box = Box({340, 400});
    auto* grid = box->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Child(box, "cell" + std::to_string(i), {10, 10}));
        if (i == 1) {
            auto* tmpl = Child(box, "template", {70, 70});
            tmpl->GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
        }
    }
    Ui().UpdateLayout();
    // (340 + 10) / 110 = 3 columns; cells take the cell size; rows go down from the top.
    int columns = 0, rows = 0;
    grid->CellCounts(5, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
    ExpectRect(WorldRect(*cells[0]), {0, 350, 100, 50});
    ExpectRect(WorldRect(*cells[2]), {220, 350, 100, 50});
    ExpectRect(WorldRect(*cells[3]), {0, 295, 100, 50});
    ExpectRect(WorldRect(*cells[4]), {110, 295, 100, 50});
    EXPECT_EQ(dynamic_cast<RectTransform&>(box->GetGameObject().Find("template")->GetTransform()).Size(),
              (Vec2{70, 70}));

    // Two fixed columns, centred, and the box fitted to three rows.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->fitHeight = true;
    Ui().UpdateLayout();
    EXPECT_NEAR(box->Size().y, 3 * 50 + 2 * 5, 1e-3f);
    ExpectRect(WorldRect(*cells[0]), {65, 110, 100, 50});
    ExpectRect(WorldRect(*cells[1]), {175, 110, 100, 50});
    ExpectRect(WorldRect(*cells[4]), {65, 0, 100, 50});
}

// A scroll view's content column fits the rows put into it, rows being boxes that fit their own cells.
TEST_F(Layouts, NestedBoxesFitFromTheInsideOut) {
    RectTransform* content = Box({600, 10});
    content->SetPivot({0, 1});
    auto* column = ui::AddVerticalLayout(content, 10);
    column->fitHeight = true;
    for (int r = 0; r < 3; ++r) {
        auto* rowRect = Child(content, "row" + std::to_string(r), {600, 10});
        auto* row = ui::AddHorizontalLayout(rowRect, 4, {6, 6, 6, 6});
        row->fitHeight = true;
        for (int k = 0; k <= r; ++k) Child(rowRect, "item", {40, 30.0f + 10 * k});
    }
    Ui().UpdateLayout();
    // Rows are 42, 52 and 62 high; the column holds them with two gaps of 10.
    EXPECT_NEAR(content->Size().y, 42 + 52 + 62 + 20, 1e-3f);
}

// A grid that takes its width from a stretching column (the inventory's cells under a header) counts
// its rows with the width the column gives it, in the same pass: a scroll to a row right after the
// layout, and the first frame, see the settled boxes.
TEST_F(Layouts, OnePassSettlesAGridInsideAStretchingColumn) {
    struct Case {
        const char* name;
        int cells;
        float gridHeight;  // 100-unit cells in a 600-wide column: six to a row
    } cases[] = {
        {"two rows", 12, 200},
        {"a row and a half", 9, 200},
        {"one row", 4, 100},
    };
    for (const auto& c : cases) {
        Restart();
        SetScreen(1920, 1080);
        RectTransform* content = Box({600, 10});
        content->SetPivot({0, 1});
        auto* column = ui::AddVerticalLayout(content, 10);
        column->stretchChildren = true;
        column->fitHeight = true;
        auto* header = Child(content, "header", {600, 50});
        auto* gridRect = Child(content, "grid", {100, 10});
        auto* grid = gridRect->GetGameObject().AddComponent<GridLayoutGroup>();
        grid->fitHeight = true;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.cells; ++i)
            cells.push_back(Child(gridRect, "cell" + std::to_string(i), {10, 10}));
        Ui().UpdateLayout();

        EXPECT_NEAR(gridRect->Size().x, 600, 1e-3f) << c.name;
        EXPECT_NEAR(gridRect->Size().y, c.gridHeight, 1e-3f) << c.name;
        EXPECT_NEAR(content->Size().y, 50 + 10 + c.gridHeight, 1e-3f) << c.name;
        // The box grows down from its top (its pivot, at 0); the last cell sits in its row under the
        // header.
        float top = 0;
        int last = c.cells - 1;
        ExpectRect(WorldRect(*header), {0, top - 50, 600, 50});
        ExpectRect(WorldRect(*cells[last]),
                   {100.0f * (last % 6), top - 60 - 100.0f * (last / 6 + 1), 100, 100});
    }
}

}  // namespace
