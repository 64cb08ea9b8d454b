// The recycling grid: how many rows it builds, the content size, which cells show, the indices of a
// recycled row, scrolling to a cell and back from an overshoot; the scroll helpers' edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "foundation/ui/scrollview/ScrollViewAdapter.h"
#include "foundation/ui/scrollview/ScrollViewExtension.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class Grid : public WorldTest {
protected:
    ScrollView* view = nullptr;
    ScrollViewAdapter* adapter = nullptr;
    std::map<const GameObject*, int> index;  // the last index each cell was filled with

    void Build(int total, float viewHeight = 500) {
        GetWorld().GetResources().Register("Cell/test",
                                           [](GameObject& root) { ui::UseRect(root, ui::Place::Fill()); });
        GetWorld().BeginConstruction();
        GameObject* canvas = ui::AddCanvas(GetWorld(), "Canvas");
        view = ui::AddScrollView(canvas, "Scroll",
                                 ui::Place::At(ui::Anchor::Center, {0, 0}, {620, viewHeight}), {620, 100});
        view->movementType = ScrollView::MovementType::Unrestricted;
        view->inertia = false;
        adapter = view->GetGameObject().AddComponent<ScrollViewAdapter>();
        adapter->m_scrollView = view;
        adapter->m_templateCell = "Cell/test";
        adapter->m_columnCount = 6;
        adapter->m_spacing = {4, 10};
        adapter->m_SetCellValue.AddListener([this](GameObject& cell, int k) { index[&cell] = k; });
        GetWorld().EndConstruction();
        adapter->SetTotalCell(total);
        adapter->UpdateCellValueAllRow();
    }
    std::vector<int> ShownIndices(const RectTransform& row) {
        std::vector<int> out;
        for (auto& cell : row.GetGameObject().Children())
            if (cell->ActiveSelf()) out.push_back(index[cell.get()]);
        return out;
    }
    RectTransform& RowAt(size_t i) { return **std::next(adapter->Rows().begin(), static_cast<long>(i)); }
    void ScrollContentTo(float y) {
        view->content->SetAnchoredPosition({view->content->AnchoredPosition().x, y});
        adapter->ScrollView_OnValueChanged({});
    }
};

TEST_F(Grid, ItBuildsTheRowsThatFitPlusTwoWithOneCellPerColumn) {
    Build(13);
    EXPECT_FLOAT_EQ(adapter->RowSize().y, 110);
    EXPECT_FLOAT_EQ(adapter->RowSize().x, (100 + 4) * 6 - 4);
    ASSERT_EQ(adapter->Rows().size(), 7u);  // ceil(500 / 110) + 2
    for (auto& row : adapter->Rows()) EXPECT_EQ(row->GetGameObject().ChildCount(), 6);
    // Cells sit at their grid slots whatever the template's pivot.
    auto* second = dynamic_cast<RectTransform*>(&RowAt(0).GetGameObject().GetChild(1)->GetTransform());
    EXPECT_EQ(second->Size(), (Vec2{100, 100}));
    EXPECT_FLOAT_EQ(second->AnchoredPosition().x, 104 + 50);
    EXPECT_FLOAT_EQ(second->AnchoredPosition().y, -50);
}

TEST_F(Grid, ThirteenItemsInSixColumnsFillTwoRowsAndOneCell) {
    Build(13);
    EXPECT_FLOAT_EQ(view->content->Size().y, 3 * 110);
    EXPECT_EQ(ShownIndices(RowAt(0)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ShownIndices(RowAt(1)), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(ShownIndices(RowAt(2)), (std::vector<int>{12}));
    for (size_t i = 3; i < 7; ++i) EXPECT_TRUE(ShownIndices(RowAt(i)).empty());
    // Nothing to show: every cell hides.
    adapter->SetTotalCell(0);
    adapter->UpdateCellValueAllRow();
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(ShownIndices(RowAt(i)).empty());
}

TEST_F(Grid, TheTopRowMovesToTheBottomOnceTheSecondRowHasLeftTheView) {
    Build(100);
    RectTransform* first = &RowAt(0);
    ScrollContentTo(215);  // the second row's bottom is still inside the view
    EXPECT_EQ(&RowAt(0), first);
    ScrollContentTo(225);
    EXPECT_EQ(&RowAt(6), first);
    EXPECT_EQ(adapter->GetRowIndex(*first), 7);
    // Its cells now show the indices of seven rows further on.
    EXPECT_EQ(ShownIndices(*first), (std::vector<int>{42, 43, 44, 45, 46, 47}));
    // Scrolling back brings it to the top row of the grid again (a blank row waits above it).
    ScrollContentTo(0);
    EXPECT_EQ(adapter->GetRowIndex(*first), 0);
    EXPECT_EQ(ShownIndices(*first), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Grid, ScrollingToACellAimsAtTheBottomOfItsRowWithinTheEnds) {
    Build(100);
    const float content = view->content->Size().y;
    adapter->ScrollVerticalToCell(13, 0.5f);
    GetWorld().RunFor(0.6);
    const float y = -(2 * 110 + 100);  // the bottom edge of row 2
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1 - (250 + y) / (500 - content), 1e-3);
    adapter->ScrollVerticalToCell(0, 0.5f);  // would scroll past the top: clamped
    GetWorld().RunFor(0.6);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(Grid, AFarJumpAndBackLeaveEveryGridRowUnderTheViewFilled) {
    Build(600);
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        const float offset = view->content->AnchoredPosition().y;
        std::set<int> held;
        for (auto& ref : adapter->Rows()) {
            const int g = adapter->GetRowIndex(*ref);
            held.insert(g);
            std::vector<int> expected;
            for (int k = g * 6; k < g * 6 + 6; ++k)
                if (k >= 0 && k < 600) expected.push_back(k);
            EXPECT_EQ(ShownIndices(*ref), expected) << "the row at grid row " << g;
        }
        EXPECT_EQ(held.size(), adapter->Rows().size());
        for (int g = std::max(0, static_cast<int>(offset / 110)); g * 110 < offset + 500 && g < 100; ++g)
            EXPECT_TRUE(held.count(g)) << "grid row " << g << " is under the view without a row";
    };
    adapter->ScrollVerticalToCell(590, 0.3f);  // the equipment browser's call
    GetWorld().RunFor(0.5);
    ASSERT_GT(view->content->AnchoredPosition().y, 90 * 110);
    check("far down");
    adapter->ScrollVerticalToCell(0, 0.3f);
    GetWorld().RunFor(0.5);
    check("back at the top");
    ScrollContentTo(3 * 110 + 20);  // three rows in one change
    check("three rows down");
    ScrollContentTo(50 * 110);  // farther than the rows reach, in one change
    check("fifty rows down");
}

TEST_F(Grid, AViewScrolledPastItsEndTweensBackWhenRefilled) {
    Build(100);
    const float hidden = view->content->Size().y - 500;
    view->content->SetAnchoredPosition({0, hidden + 100});
    ASSERT_LT(view->VerticalNormalizedPosition(), 0);
    adapter->UpdateCellValueAllRow();
    GetWorld().RunFor(0.6);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0, 1e-3);
}

TEST_F(Grid, NothingToScrollGivesZeroAndAMissingTargetThrows) {
    Build(12, 220);  // two rows of 110: the content is exactly as tall as the view
    ASSERT_FLOAT_EQ(view->content->Size().y, 220);
    float at = ScrollViewExtension::CalculateVerticalNormalizedPos(*view, -110.0f);
    EXPECT_FALSE(std::isnan(at));
    EXPECT_EQ(at, 0);
    try {
        ScrollViewExtension::CalculateVerticalNormalizedPos(*view, nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Target để scroll bị null!");
    }
    EXPECT_THROW(ScrollViewExtension::ScrollHorizontalTo(*view, nullptr, 1, false), std::invalid_argument);
}

}  // namespace
