#pragma once
// A control that holds a value from 0 to 1, left to right: the fill rectangle's right anchor and the
// handle's anchors follow the value; a press or a drag sets it from the pointer; left and right steps
// of keyboard or game-controller navigation change it while it has the focus. The value-changed event
// list hears every change made with notification.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float keyStep = 0.1f;  // value change of one navigation step
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    // The rectangle across which the pointer sets the value: the handle's area, else the fill's area.
    RectTransform* TrackRect() const;

    float value_ = 0;
};

}  // namespace platform
