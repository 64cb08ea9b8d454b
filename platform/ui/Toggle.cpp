/*
 * Flips a stored flag on a left click or a confirm and enables the check graphic to match. Inputs
 * and setters share Set, which updates the graphic before it notifies.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::Set(bool on, bool notify) {
    // An unchanged value leaves the graphic untouched too, so OnEnable synchronises it separately.
    if (isOn_ == on) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    Set(!isOn_, true);
}

void Toggle::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Set(!isOn_, true);
}

}  // namespace platform
