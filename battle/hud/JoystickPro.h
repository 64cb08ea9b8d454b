#pragma once
// The on-screen joystick, on its background rectangle: a finger pressed on it drags the knob (a child
// rectangle) up to m_moveRange from the centre, and the knob's offset over the range is written to
// the virtual axes "Horizontal" and "Vertical" (each -1 to 1). Letting go centres the knob and zeroes
// both axes at once, so the hero stops in the same frame. The axes also go to zero when the joystick
// is disabled or destroyed, or when the window loses the focus (a finger or button held as it went
// would never be let go). A range of 0 drives nothing.

#include <string>

#include "battle/hud/AxisToUse.h"
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

class JoystickPro : public platform::Component,
                    public platform::PointerDownHandler,
                    public platform::PointerUpHandler,
                    public platform::InitializePotentialDragHandler,
                    public platform::DragHandler {
public:
    // 0: drawn on a screen overlay (no camera); other values convert through the interface camera.
    int m_canvasRenderMode = 0;
    platform::Ref<platform::RectTransform> m_button;
    float m_moveRange = 100;
    AxisToUse m_axisToUse = AxisToUse::Both;
    std::string m_horizontalAxisName = "Horizontal";
    std::string m_verticalAxisName = "Vertical";

    platform::Vec2 LocalPoint() const { return m_localPoint; }
    bool PointerDowned() const { return m_pointerDowned; }
    // What the joystick writes now: the knob's offset over the range.
    platform::Vec2 Axes() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnInitializePotentialDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

private:
    // The knob follows the pointer: its offset in the rectangle, limited as m_axisToUse says.
    void Follow(platform::Vec2 screen);
    void Release();
    void UpdateAxes();
    platform::RectTransform* Rect();

    platform::Ref<platform::Camera> m_camera;
    platform::Ref<platform::RectTransform> m_rect;
    platform::Vec2 m_localPoint{};
    bool m_pointerDowned = false;
};
