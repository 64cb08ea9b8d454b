#pragma once
// A control that is on or off: a click or a confirm flips it, its check graphic shows while it is on,
// and its value-changed event list hears every change made with notification.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace platform
