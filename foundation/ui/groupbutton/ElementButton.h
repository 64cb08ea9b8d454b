#pragma once
// A selectable button of a GroupButton: it keeps the toolkit's click list and look settings but
// draws itself from its own selection state (normal while unselected, highlighted while selected)
// instead of the toolkit's hover and press states. Clicking it asks the nearest group above it to
// select it.

#include <cstdint>

#include "platform/ui/Button.h"

namespace Kovalt::GroupButton {

class ElementButton : public platform::Button {
public:
    enum class ELState : int32_t { Select = 0, Selected = 1, UnSelected = 3 };

    // Editor values.
    bool m_interactableOld = true;
    ELState m_state = ELState::UnSelected;

    ELState State() const { return m_state; }
    bool IsSelected() const { return m_state == ELState::Selected; }
    // Set by a select listener of the group to refuse the selection in progress.
    bool IsCancelEventSelect() const { return m_isCancelEventSelect; }
    void SetIsCancelEventSelect(bool value) { m_isCancelEventSelect = value; }

    // Draws the look of the selection state.
    void UpdateState();

    void OnEnable() override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    void OnPointerEnter(platform::PointerEventData& data) override;
    void OnPointerExit(platform::PointerEventData& data) override;
    void OnPointerClick(platform::PointerEventData& data) override;
    void OnSubmit() override;

protected:
    // The toolkit asks for a look on hover, press, focus and interactability changes; only a change
    // of interactability is drawn here, everything else comes from the selection state.
    void DoStateTransition(platform::SelectionState state, bool instant) override;

private:
    // Shows one of the toolkit's looks at once (no fade, no colour multiplier).
    void DrawLook(platform::SelectionState look);
    // The click's part of the group: the nearest group on this object or above selects it.
    void SelectInGroup();

    bool m_isCancelEventSelect = false;
};

}  // namespace Kovalt::GroupButton
