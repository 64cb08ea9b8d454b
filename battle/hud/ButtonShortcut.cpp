/*
 * Each frame checks the on-screen button before polling the input service, so a missing, disabled
 * or non-interactable button swallows the press.
 */
#include "battle/hud/ButtonShortcut.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

void ButtonShortcut::Update() {
    platform::Button* button = m_button.Get();
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    if (GetWorld().Service<platform::Input>().GetButtonDown(m_buttonName)) button->onClick.Invoke();
}
