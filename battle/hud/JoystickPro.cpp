/*
 * Turns pointer events into a knob offset and two virtual axes. A press or drag goes through
 * Follow, which converts, limits and stores the offset; every way of letting go ends in zeroed
 * axes. Both paths publish through UpdateAxes, which derives its values from m_localPoint, so that
 * field must be set first.
 */
#include "battle/hud/JoystickPro.h"

#include "foundation/ui/widgets/GUICameraSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransformUtility.h"

using platform::Vec2;

platform::RectTransform* JoystickPro::Rect() {
    if (!m_rect) m_rect = dynamic_cast<platform::RectTransform*>(&GetTransform());
    return m_rect.Get();
}

void JoystickPro::Start() {
    // On an overlay canvas m_camera stays null, and the conversion in Follow gets no camera.
    if (m_canvasRenderMode != 0)
        if (GUICameraSingleton* gui = GUICameraSingleton::Instance()) m_camera = gui->GUICamera();
    Rect();
    platform::Log::Info("Create virtual axes", GetGameObject().Name());
    UpdateAxes();
}

void JoystickPro::Update() {
    if (m_pointerDowned && !GetWorld().Service<platform::Input>().WindowFocused()) Release();
}

void JoystickPro::OnDisable() {
    Release();
}

// Writes the zeros even if the stick is at rest, and leaves the knob alone.
void JoystickPro::OnDestroy() {
    m_pointerDowned = false;
    m_localPoint = {};
    UpdateAxes();
}

Vec2 JoystickPro::Axes() const {
    // Guards the division; a zero or negative range reads as centred.
    if (!(m_moveRange > 0)) return {};
    return {m_localPoint.x / m_moveRange, m_localPoint.y / m_moveRange};
}

void JoystickPro::OnPointerDown(platform::PointerEventData& data) {
    m_pointerDowned = true;
    Follow(data.position);
}

void JoystickPro::OnInitializePotentialDrag(platform::PointerEventData& data) {
    data.useDragThreshold = false;  // the knob follows from the first pixel
}

void JoystickPro::OnDrag(platform::PointerEventData& data) {
    // After a release by lost focus or disabling, a finger still dragging is ignored until the
    // next press.
    if (m_pointerDowned) Follow(data.position);
}

void JoystickPro::OnPointerUp(platform::PointerEventData&) {
    Release();
}

void JoystickPro::Follow(Vec2 screen) {
    platform::RectTransform* rect = Rect();
    Vec2 local;
    if (!rect || !platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen,
                                                                                     m_camera.Get(), local))
        return;
    const float range = m_moveRange > 0 ? m_moveRange : 0;
    switch (m_axisToUse) {
        case AxisToUse::Both:
            // Limits the length, not each coordinate: with range 100, (300, 400) becomes (60, 80),
            // giving axes 0.6 and 0.8.
            local = Vec2::ClampMagnitude(local, range);
            break;
        case AxisToUse::OnlyVertical:
            local = {0, platform::Mathf::Clamp(local.y, -range, range)};
            break;
        case AxisToUse::OnlyHorizontal:
            local = {platform::Mathf::Clamp(local.x, -range, range), 0};
            break;
    }
    m_localPoint = local;
    UpdateAxes();
    if (m_button) m_button->SetAnchoredPosition(m_localPoint);
}

void JoystickPro::Release() {
    // Taken before the fields are cleared. A joystick already at rest writes nothing, so it does
    // not overwrite axis values set elsewhere.
    const bool moved = m_pointerDowned || m_localPoint.x != 0 || m_localPoint.y != 0;
    m_pointerDowned = false;
    m_localPoint = {};
    if (!moved) return;
    UpdateAxes();
    if (m_button) m_button->SetAnchoredPosition({});
}

void JoystickPro::UpdateAxes() {
    auto* input = GetWorld().TryService<platform::Input>();
    if (!input) return;
    const Vec2 axes = Axes();
    input->SetVirtualAxis(m_horizontalAxisName, axes.x);
    input->SetVirtualAxis(m_verticalAxisName, axes.y);
}
