/*
 * Mirrors the pointer state into a virtual button, for pointer button 0 alone. m_held remembers
 * the last state written, so disabling an idle button writes nothing.
 */
#include "battle/hud/VirtualButtonUI.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

void VirtualButtonUI::OnPointerDown(platform::PointerEventData& data) {
    if (data.button == 0) Set(true);
}

void VirtualButtonUI::OnPointerUp(platform::PointerEventData& data) {
    if (data.button == 0) Set(false);
}

void VirtualButtonUI::OnDisable() {
    if (m_held) Set(false);
}

void VirtualButtonUI::Set(bool down) {
    m_held = down;
    if (auto* input = GetWorld().TryService<platform::Input>()) input->SetVirtualButton(m_buttonName, down);
}
