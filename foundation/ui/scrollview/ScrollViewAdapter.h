#pragma once
// A vertical scroll view that shows a grid of any number of cells with a fixed number of cell
// objects: as many rows as fit in the view plus two, each with one cell per column. While the view
// scrolls, every row that left it at one end moves to the other end and its cells are filled anew
// through m_SetCellValue (cell object, cell index), which the owner binds its fill method to; after a
// jump over more rows than there are row objects, the rows are laid straight onto the grid rows under
// the view and refilled.
//
// clang-format off
//   adapter->m_SetCellValue.AddListener([this](GameObject& cell, int index) { Fill(cell, items[index]); });
//   adapter->SetTotalCell(static_cast<int>(items.size()));
//   adapter->UpdateCellValueAllRow();
// clang-format on

#include <list>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace platform {
class ScrollView;
class RectTransform;
class GameObject;
}  // namespace platform

class ScrollViewAdapter : public platform::Component {
public:
    struct Padding {
        float left = 0;
        float top = 0;
    };
    using SetCellValueEvent = platform::Event<platform::GameObject&, int>;

    // Editor values.
    platform::Ref<platform::ScrollView> m_scrollView;
    std::string m_templateCell;  // template path of one cell
    int m_columnCount = 6;
    Padding m_padding;
    platform::Vec2 m_cellSize{100, 100};
    platform::Vec2 m_spacing{0, 0};
    SetCellValueEvent m_SetCellValue;

    // Builds the rows once (also when the component is first active).
    void Init();
    void SetTotalCell(int total);
    int TotalCell() const { return m_totalCell; }
    void UpdateCellValueAllRow();
    // Scrolls to the bottom edge of the cell's row.
    void ScrollVerticalToCell(int cellIndex, float duration);
    void TweenVerticalNormalizedPos(float endValue, float duration);
    void ScrollView_OnValueChanged(platform::Vec2 position);

    // The rows, top to bottom.
    const std::list<platform::Ref<platform::RectTransform>>& Rows() const { return m_Rows; }
    platform::Vec2 RowSize() const { return m_rowSize; }
    int GetRowIndex(const platform::RectTransform& row) const;

    void Awake() override;

private:
    void InitRow();
    void InitCellInRow(platform::RectTransform& row);
    void InitContentSize();
    void ComputeRowSize();
    void UpdateCellValueAtRow(platform::RectTransform& row);
    platform::Vec2 GetAnchoredPositionInViewportSpace(const platform::RectTransform& row);
    float ViewportBottom();
    // The grid row the first row takes after a jump farther than the rows reach, or none.
    std::optional<int> FirstRowAfterFarJump();
    // Places the rows on consecutive grid rows from `gridRow` and refills them.
    void LayRowsFrom(int gridRow);
    // One step of each direction; false when its condition does not hold.
    bool MoveFirstRowToBottom();
    bool MoveLastRowToTop();

    std::list<platform::Ref<platform::RectTransform>> m_Rows;
    platform::Vec2 m_rowSize{0, 0};
    int m_totalCell = 0;
    platform::Ref<platform::RectTransform> m_rectSyncer;
    platform::Tween m_tweenerVerticalNormalizedPos;
    bool m_inited = false;
};
