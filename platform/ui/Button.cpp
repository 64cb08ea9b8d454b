#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) return;
    Press();
}

void Button::OnSubmit() {
    Press();
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // The pressed look holds for the fade time, then the state's own look returns.
    StartRoutine(FinishSubmit(colors.fadeDuration));
}

Routine Button::FinishSubmit(float seconds) {
    co_await RealSeconds(seconds);
    EvaluateAndTransition();
}

}  // namespace platform
