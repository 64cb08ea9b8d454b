#pragma once
// The selection state of a group of ElementButtons below one object: single selection (choosing
// one clears the others) or multiple, notifications before and after a selection, a veto that a
// before-select listener raises through ElementButton::SetIsCancelEventSelect, and silent variants
// (_NoFireEvent) that change the state without notifications and without the veto.
//
// clang-format off
//   auto* group = chapters->AddComponent<GroupButton>();
//   group->m_event.m_OnSelected.AddListener([](ElementButton& b) { ShowChapter(b); });
//   group->Select(0);
// clang-format on

#include <cstdint>
#include <vector>

#include "foundation/ui/groupbutton/ElementButton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Kovalt::GroupButton {

// Listeners receive the button concerned.
using ButtonSelectEvent = platform::Event<ElementButton&>;

struct GroupButtonEvent {
    ButtonSelectEvent m_OnSelect;  // a selection is in progress; a listener may veto it
    ButtonSelectEvent m_OnSelected;
    ButtonSelectEvent m_onSelectedAgain;
    ButtonSelectEvent m_OnUnSelected;
};

class GroupButton : public platform::Component {
public:
    enum class SelectMode : int32_t { Single = 0, Multiple = 1 };

    // Editor values.
    SelectMode m_selectMode = SelectMode::Single;
    platform::Ref<ElementButton> m_selectOnStart;
    bool m_clickAgainToUnSelect = false;
    bool m_onlyFirstLayer = false;
    GroupButtonEvent m_event;
    bool m_hasSelectOnStart = true;

    // Null buttons are ignored. Indices count GetAllButton(); one outside it throws std::out_of_range.
    void Select(ElementButton* elementButton);
    void Select(int index);
    void UnSelect(ElementButton* elementButton);
    void UnSelectAll();
    void UnSelectAll(ElementButton* ignore);
    void SelectAll();
    void Select_NoFireEvent(ElementButton* elementButton);
    void Select_NoFireEvent(int index);
    void UnSelect_NoFireEvent(ElementButton* elementButton);
    void UnSelectAll_NoFireEvent();
    void UnSelectAll_NoFireEvent(ElementButton* ignore);
    void SelectAll_NoFireEvent();
    void SetSelectMode(SelectMode selectMode);

    // The group's buttons, active or not: the direct children's with m_onlyFirstLayer, otherwise every
    // one on this object and below, in hierarchy order.
    std::vector<ElementButton*> GetAllButton() const;
    // Among the active buttons on this object and below (m_onlyFirstLayer ignored).
    ElementButton* GetButtonAt(int index) const;
    // The first (or every) button on this object or below, active or not, in that state.
    ElementButton* GetButtonSelected() const;
    std::vector<ElementButton*> GetButtonsSelected() const;
    ElementButton* GetButtonSelect() const;

    void Start() override;

private:
    static void SetState(ElementButton& button, ElementButton::ELState state);
};

}  // namespace Kovalt::GroupButton
