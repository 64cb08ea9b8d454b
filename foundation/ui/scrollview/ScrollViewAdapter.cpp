/*
 * Shows a long grid with a small set of row objects that are reused as the view scrolls. Init
 * builds the rows and their cells once and listens to the scroll view; SetTotalCell sizes the
 * content for the whole grid. On each scroll change, rows that left one end of the viewport move
 * to the other, and m_SetCellValue fills their cells again. m_Rows is kept in top-to-bottom order,
 * which the moving code relies on, and a row's grid index is not stored but worked out from its
 * anchored position.
 */
#include "foundation/ui/scrollview/ScrollViewAdapter.h"

#include <cmath>

#include "foundation/ui/scrollview/ScrollViewExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
constexpr Vec2 kTopLeft{0, 1};

RectTransform* RectOf(GameObject& go) {
    return dynamic_cast<RectTransform*>(&go.GetTransform());
}
}  // namespace

void ScrollViewAdapter::Awake() {
    Init();
}

void ScrollViewAdapter::Init() {
    if (m_inited) return;
    ScrollView* view = m_scrollView.Get();
    if (!view || !view->content) {
        Log::Error("The recycling grid has no scroll view with a content", GetGameObject().Name());
        return;
    }
    // Set only once a scroll view with content is found, so a call that failed can be repeated
    // later. After that, further calls do nothing, which avoids a second set of rows and a second
    // listener.
    m_inited = true;
    ComputeRowSize();
    // A zero-sized helper under the viewport, anchored at its top left. Placing it on a row and
    // reading its anchored position gives the row's place relative to the viewport's top edge.
    GameObject* syncer = GetWorld().CreateGameObject("Rect Syncer", &view->ViewRect().GetGameObject());
    m_rectSyncer = syncer->UseTransform<RectTransform>();
    m_rectSyncer->SetAnchors(kTopLeft, kTopLeft);
    m_rectSyncer->SetPivot(kTopLeft);
    m_rectSyncer->SetSizeDelta({0, 0});
    InitRow();
    // The listener holds a reference instead of a bare this, because the scroll view may outlive
    // the adapter.
    Ref<ScrollViewAdapter> self = this;
    view->onValueChanged.AddListener([self](Vec2 p) {
        if (self) self->ScrollView_OnValueChanged(p);
    });
    UpdateCellValueAllRow();
}

void ScrollViewAdapter::ComputeRowSize() {
    // The width drops the spacing after the last column, while the height keeps it and so serves
    // as the distance between rows. Three cells of 100 by 50 with spacing 10 by 5 give 320 by 55.
    m_rowSize = {(m_cellSize.x + m_spacing.x) * static_cast<float>(m_columnCount) - m_spacing.x,
                 m_cellSize.y + m_spacing.y};
}

void ScrollViewAdapter::InitRow() {
    ScrollView& view = *m_scrollView;
    RectTransform& content = *view.content;
    for (auto& child : content.GetGameObject().Children()) GetWorld().Destroy(*child);
    m_Rows.clear();
    auto* own = dynamic_cast<RectTransform*>(&view.GetTransform());
    float viewHeight = own ? own->Size().y : view.ViewRect().Size().y;
    // Enough rows to cover the view plus two spare ones for moving. A view 400 high with no
    // scrollbar spacing and rows of 55 gives 8 + 2 = 10. A row height of zero or less would break
    // the division, so it gives 2.
    int rowCount =
        m_rowSize.y > 0
            ? static_cast<int>(std::ceil((viewHeight - view.verticalScrollbarSpacing) / m_rowSize.y)) + 2
            : 2;
    for (int i = 0; i < rowCount; ++i) {
        GameObject* go = GetWorld().CreateGameObject("Row", &content.GetGameObject());
        auto* row = go->UseTransform<RectTransform>();
        row->SetAnchors(kTopLeft, kTopLeft);
        row->SetPivot(kTopLeft);
        row->SetSizeDelta(m_rowSize);
        row->SetAnchoredPosition({0, -static_cast<float>(i) * m_rowSize.y - m_padding.top});
        m_Rows.push_back(row);
        InitCellInRow(*row);
    }
}

void ScrollViewAdapter::InitCellInRow(RectTransform& row) {
    Template* cell = GetWorld().GetResources().Load(m_templateCell);
    if (!cell) {
        Log::Error("No cell template is registered at '" + m_templateCell + "'", GetGameObject().Name());
        return;
    }
    for (int j = 0; j < m_columnCount; ++j) {
        GameObject* go = GetWorld().Instantiate(*cell, &row.GetGameObject());
        if (!go) continue;
        RectTransform* rt = RectOf(*go);
        if (!rt) rt = go->UseTransform<RectTransform>();
        Vec2 pivot = rt->Pivot();
        rt->SetAnchors(kTopLeft, kTopLeft);
        rt->SetSizeDelta(m_cellSize);
        // The position refers to the cell's pivot, so the pivot's share of the size is added. For
        // column 1, size 100 by 50, spacing 10, no left padding and a centred pivot, it is (160,
        // -25).
        rt->SetAnchoredPosition(
            {m_padding.left + static_cast<float>(j) * (m_cellSize.x + m_spacing.x) + m_cellSize.x * pivot.x,
             -m_cellSize.y * (1 - pivot.y)});
    }
}

void ScrollViewAdapter::InitContentSize() {
    ComputeRowSize();
    ScrollView* view = m_scrollView.Get();
    if (!view || !view->content) return;
    RectTransform& content = *view->content;
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    // Rounds up so that a partly filled last row gets its space: 10 cells in 3 columns need 12 / 3
    // = 4 rows.
    int rows = m_columnCount > 0 ? (m_totalCell + m_columnCount - 1) / m_columnCount : 0;
    content.SetSizeDelta({m_rowSize.x, static_cast<float>(rows) * m_rowSize.y + m_padding.top});
}

void ScrollViewAdapter::SetTotalCell(int total) {
    // A negative total counts as empty. Only the content size is set here; the cells are refilled
    // by UpdateCellValueAllRow.
    m_totalCell = total < 0 ? 0 : total;
    InitContentSize();
}

void ScrollViewAdapter::UpdateCellValueAllRow() {
    // A negative normalized position lies past the bottom end of the content, so the view is eased
    // back to the end.
    if (ScrollView* view = m_scrollView.Get(); view && view->VerticalNormalizedPosition() < 0)
        TweenVerticalNormalizedPos(0, 0.5f);
    for (auto& row : m_Rows)
        if (RectTransform* r = row.Get()) UpdateCellValueAtRow(*r);
}

void ScrollViewAdapter::TweenVerticalNormalizedPos(float endValue, float duration) {
    // The previous tween is stopped first, so that two of them do not drive the same position.
    m_tweenerVerticalNormalizedPos.Kill();
    ScrollView* view = m_scrollView.Get();
    if (!view) return;
    m_tweenerVerticalNormalizedPos =
        Tweens::To([view] { return view->VerticalNormalizedPosition(); },
                   [view](float v) { view->SetVerticalNormalizedPosition(v); }, endValue, duration, view);
}

void ScrollViewAdapter::ScrollVerticalToCell(int cellIndex, float duration) {
    ScrollView* view = m_scrollView.Get();
    if (!view || m_columnCount <= 0) return;
    // This is the bottom edge of the cell's row, negative because content runs downward. Cell 7 in
    // 3 columns is in row 2; with row height 55, cell height 50 and no top padding, y is -160.
    float y = -(m_padding.top + static_cast<float>(cellIndex / m_columnCount) * m_rowSize.y + m_cellSize.y);
    ScrollViewExtension::ScrollVerticalTo(*view, y, duration, false);
}

int ScrollViewAdapter::GetRowIndex(const RectTransform& row) const {
    if (m_rowSize.y == 0) return 0;
    double v = (-static_cast<double>(row.AnchoredPosition().y) - m_padding.top) / m_rowSize.y;
    // Float positions can land just past a whole row, and rounding up would then skip to the next
    // one: 2.00001 snaps to 2 instead of becoming 3. Negative values mirror this and round away
    // from zero, so -1.5 gives -2.
    constexpr double kSnap = 5e-05;
    if (v >= 0) {
        double whole = std::floor(v);
        if (v - whole <= kSnap) v = whole;
        return static_cast<int>(std::ceil(v));
    }
    double whole = std::ceil(v);
    if (whole - v <= kSnap) v = whole;
    return -static_cast<int>(std::ceil(-v));
}

void ScrollViewAdapter::UpdateCellValueAtRow(RectTransform& row) {
    int k = GetRowIndex(row) * m_columnCount;
    for (auto& child : row.GetGameObject().Children()) {
        GameObject& cell = *child;
        if (cell.DestroyRequested()) continue;
        // Cells outside the total are hidden, which covers rows above the grid and the tail of the
        // last row. With 10 cells in 3 columns, row 3 starts at 9 and shows one cell.
        if (k >= 0 && k < m_totalCell) {
            cell.SetActive(true);
            m_SetCellValue.Invoke(cell, k);
        } else {
            cell.SetActive(false);
        }
        ++k;
    }
}

Vec2 ScrollViewAdapter::GetAnchoredPositionInViewportSpace(const RectTransform& row) {
    RectTransform* syncer = m_rectSyncer.Get();
    if (!syncer) return {};
    syncer->SetPosition(row.Position());
    return syncer->AnchoredPosition();
}

void ScrollViewAdapter::ScrollView_OnValueChanged(Vec2) {
    // The moves need a second row to compare with, and the row height is a divisor further on.
    if (m_Rows.size() < 2 || !m_scrollView || m_rowSize.y <= 0) return;
    // A jump over more rows than there are row objects (scrolling to a cell far down the list): the
    // rows go straight to the grid rows under the view instead of stepping there one by one.
    if (auto first = FirstRowAfterFarJump()) LayRowsFrom(*first);
    // Each direction repeats while its condition holds: one change of the scroll position may pass
    // several rows.
    while (MoveFirstRowToBottom()) {
    }
    while (MoveLastRowToTop()) {
    }
}

float ScrollViewAdapter::ViewportBottom() {
    // Positions are measured from the viewport's top edge, so its bottom edge lies its height below,
    // whatever the viewport's pivot.
    return -m_scrollView->ViewRect().Size().y;
}

std::optional<int> ScrollViewAdapter::FirstRowAfterFarJump() {
    RectTransform* first = m_Rows.front().Get();
    if (!first) return std::nullopt;
    const float height = m_rowSize.y;
    const float rows = static_cast<float>(m_Rows.size());
    const float top = GetAnchoredPositionInViewportSpace(*first).y;
    // How many rows each direction below would move, from the first row's place.
    const float down = std::ceil(top / height - 2);
    const float up = std::ceil(rows - 2 - (top - ViewportBottom()) / height);
    if (down > rows) return GetRowIndex(*first) + static_cast<int>(down);
    if (up > rows) return GetRowIndex(*first) - static_cast<int>(up);
    return std::nullopt;
}

void ScrollViewAdapter::LayRowsFrom(int gridRow) {
    // The list order is kept, so the rows stay sorted from top to bottom. A negative grid row is
    // allowed; its cells are hidden.
    int g = gridRow;
    for (auto& ref : m_Rows) {
        RectTransform* row = ref.Get();
        if (!row) continue;
        row->SetAnchoredPosition(
            {row->AnchoredPosition().x, -static_cast<float>(g) * m_rowSize.y - m_padding.top});
        UpdateCellValueAtRow(*row);
        ++g;
    }
}

bool ScrollViewAdapter::MoveFirstRowToBottom() {
    // Top to bottom: the first row goes under the last once the second has left the top.
    if (m_Rows.size() < 2) return false;
    RectTransform* secondRow = std::next(m_Rows.begin())->Get();
    if (!secondRow || GetAnchoredPositionInViewportSpace(*secondRow).y - m_rowSize.y <= 0) return false;
    Ref<RectTransform> first = m_Rows.front();
    m_Rows.pop_front();
    RectTransform* last = m_Rows.back().Get();
    // If either row object is gone, the removed entry is not put back. The list then shrinks, and
    // the caller's loop ends at the latest when fewer than two remain.
    if (first && last) {
        Vec2 p = last->AnchoredPosition();
        first->SetAnchoredPosition({p.x, p.y - m_rowSize.y});
        m_Rows.push_back(first);
        // The cells are refilled after the move, because their indices come from the row's new
        // position.
        UpdateCellValueAtRow(*first);
    }
    return true;
}

bool ScrollViewAdapter::MoveLastRowToTop() {
    // Bottom to top: the last row goes over the first once the second-to-last has left the bottom.
    if (m_Rows.size() < 2) return false;
    RectTransform* row = std::prev(m_Rows.end(), 2)->Get();
    if (!row || GetAnchoredPositionInViewportSpace(*row).y >= ViewportBottom()) return false;
    Ref<RectTransform> last = m_Rows.back();
    m_Rows.pop_back();
    RectTransform* first = m_Rows.front().Get();
    if (last && first) {
        Vec2 p = first->AnchoredPosition();
        // Up is positive: with row height 55 and the first row at -110, the moved row goes to -55.
        // Pushing it to the front keeps the list in top-to-bottom order for the next comparison.
        last->SetAnchoredPosition({p.x, p.y + m_rowSize.y});
        m_Rows.push_front(last);
        UpdateCellValueAtRow(*last);
    }
    return true;
}
