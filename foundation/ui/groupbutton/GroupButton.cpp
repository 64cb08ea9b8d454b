/*
 * Moves buttons between UnSelected, Select and Selected and raises the matching events. Select
 * passes through the middle state while m_OnSelect listeners decide, then clears the others in
 * Single mode and settles on Selected; the _NoFireEvent methods skip that middle state. The state
 * lives in the buttons themselves, so queries and group-wide changes walk the hierarchy anew
 * instead of reading a stored list. m_hasSelectOnStart is the one piece of shared bookkeeping: a
 * choice made before Start clears it, so that Start does not override that choice.
 */
#include "foundation/ui/groupbutton/GroupButton.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Kovalt::GroupButton {

using State = ElementButton::ELState;

namespace {
ElementButton* At(const std::vector<ElementButton*>& list, int index, const char* what) {
    // Both ends are checked before the cast to size_t; otherwise -1 would become a huge index.
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range(std::string(what) + ": no button at index " + std::to_string(index) + " of " +
                                std::to_string(list.size()));
    return list[static_cast<size_t>(index)];
}
}  // namespace

void GroupButton::SetState(ElementButton& button, State state) {
    button.m_state = state;
}

void GroupButton::Select(ElementButton* b) {
    if (!b) return;
    // Selecting a selected button does not run the selection again: it either unselects the button
    // or reports m_onSelectedAgain, depending on m_clickAgainToUnSelect.
    if (b->m_state == State::Selected) {
        if (m_clickAgainToUnSelect)
            UnSelect(b);
        else
            m_event.m_onSelectedAgain.Invoke(*b);
        return;
    }
    // Listeners may destroy the button, so a reference is kept beside the raw pointer and tested
    // after the selection events.
    platform::Ref<ElementButton> button = b;
    SetState(*b, State::Select);
    // The flag is cleared before the listeners run, so a veto from an earlier attempt does not
    // refuse this one.
    b->SetIsCancelEventSelect(false);
    m_event.m_OnSelect.Invoke(*b);
    if (!button) return;  // a listener destroyed it
    // The other buttons have not been touched yet, so a veto leaves the previous selection in
    // place. The refused button raises neither m_OnSelected nor m_OnUnSelected.
    if (b->IsCancelEventSelect()) {
        SetState(*b, State::UnSelected);
    } else {
        if (m_selectMode == SelectMode::Single) {
            m_hasSelectOnStart = false;
            // The others are cleared before this button becomes Selected, so their m_OnUnSelected
            // events come before its m_OnSelected.
            UnSelectAll(b);
        }
        SetState(*b, State::Selected);
        m_event.m_OnSelected.Invoke(*b);
        if (!button) return;
    }
    b->UpdateState();
}

void GroupButton::Select(int index) {
    Select(At(GetAllButton(), index, "Select"));
}

void GroupButton::UnSelect(ElementButton* b) {
    if (!b) return;
    // This comes before the early return on purpose of order: unselecting the start button before
    // Start cancels the start selection even when the button is already UnSelected.
    if (m_selectOnStart.Get() == b) m_hasSelectOnStart = false;
    if (b->m_state == State::UnSelected) return;
    platform::Ref<ElementButton> button = b;
    SetState(*b, State::UnSelected);
    m_event.m_OnUnSelected.Invoke(*b);
    if (button) b->UpdateState();
}

void GroupButton::UnSelectAll() {
    UnSelectAll(nullptr);
}

void GroupButton::UnSelectAll(ElementButton* ignore) {
    for (ElementButton* b : GetAllButton())
        if (b != ignore) UnSelect(b);
}

void GroupButton::SelectAll() {
    if (m_selectMode == SelectMode::Single) {
        platform::Log::Info("<color=red>You cannot select all in select mode single</color>",
                            GetGameObject().Name());
        return;
    }
    for (ElementButton* b : GetAllButton()) Select(b);
}

void GroupButton::Select_NoFireEvent(ElementButton* b) {
    if (!b) return;
    if (b->m_state != State::Selected) {
        if (m_selectMode == SelectMode::Single) {
            m_hasSelectOnStart = false;
            UnSelectAll_NoFireEvent(b);
        }
        SetState(*b, State::Selected);
        b->UpdateState();
    } else if (m_clickAgainToUnSelect) {
        UnSelect_NoFireEvent(b);
    }
}

void GroupButton::Select_NoFireEvent(int index) {
    Select_NoFireEvent(At(GetAllButton(), index, "Select_NoFireEvent"));
}

void GroupButton::UnSelect_NoFireEvent(ElementButton* b) {
    if (!b) return;
    if (m_selectOnStart.Get() == b) m_hasSelectOnStart = false;
    if (b->m_state == State::UnSelected) return;
    SetState(*b, State::UnSelected);
    b->UpdateState();
}

void GroupButton::UnSelectAll_NoFireEvent() {
    UnSelectAll_NoFireEvent(nullptr);
}

void GroupButton::UnSelectAll_NoFireEvent(ElementButton* ignore) {
    for (ElementButton* b : GetAllButton())
        if (b != ignore) UnSelect_NoFireEvent(b);
}

void GroupButton::SelectAll_NoFireEvent() {
    if (m_selectMode == SelectMode::Single) {
        platform::Log::Info("<color=red>You cannot select all in select mode single</color>",
                            GetGameObject().Name());
        return;
    }
    for (ElementButton* b : GetAllButton()) Select_NoFireEvent(b);
}

void GroupButton::SetSelectMode(SelectMode selectMode) {
    if (selectMode == SelectMode::Single)
        if (ElementButton* keep = GetButtonSelected()) UnSelectAll(keep);
    m_selectMode = selectMode;
}

std::vector<ElementButton*> GroupButton::GetAllButton() const {
    if (!m_onlyFirstLayer) return GetGameObject().GetComponentsInChildren<ElementButton>(true);
    std::vector<ElementButton*> out;
    for (auto& child : GetGameObject().Children())
        if (auto* b = child->GetComponent<ElementButton>()) out.push_back(b);
    return out;
}

ElementButton* GroupButton::GetButtonAt(int index) const {
    // Inactive buttons are not counted here, unlike in Select(int). If the first of three buttons
    // is inactive, GetButtonAt(0) returns the second, while Select(0) without m_onlyFirstLayer
    // takes the first.
    return At(GetGameObject().GetComponentsInChildren<ElementButton>(false), index, "GetButtonAt");
}

ElementButton* GroupButton::GetButtonSelected() const {
    for (ElementButton* b : GetGameObject().GetComponentsInChildren<ElementButton>(true))
        if (b->m_state == State::Selected) return b;
    return nullptr;
}

std::vector<ElementButton*> GroupButton::GetButtonsSelected() const {
    std::vector<ElementButton*> out;
    for (ElementButton* b : GetGameObject().GetComponentsInChildren<ElementButton>(true))
        if (b->m_state == State::Selected) out.push_back(b);
    return out;
}

// Finds the button whose selection is still being decided, which lets an m_OnSelect listener ask
// for it.
ElementButton* GroupButton::GetButtonSelect() const {
    for (ElementButton* b : GetGameObject().GetComponentsInChildren<ElementButton>(true))
        if (b->m_state == State::Select) return b;
    return nullptr;
}

void GroupButton::Start() {
    if (m_hasSelectOnStart && m_selectOnStart) Select(m_selectOnStart.Get());
}

}  // namespace Kovalt::GroupButton
