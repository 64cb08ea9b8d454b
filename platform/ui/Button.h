#pragma once
// A control that runs its click event list when the pointer presses and releases on it, or when the
// keyboard or game controller confirms it while focused (showing its pressed look for a moment).

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

private:
    void Press();
    Routine FinishSubmit(float seconds);
};

}  // namespace platform
