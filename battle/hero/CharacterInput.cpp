/*
 * Checks the gate before asking for the input service, so a closed gate never reaches the service
 * at all.
 */
#include "battle/hero/CharacterInput.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

float CharacterInput::Horizontal() const {
    return m_active ? GetWorld().Service<platform::Input>().GetAxisRaw(kHorizontal) : 0.0f;
}

bool CharacterInput::Pressed(const char* button) const {
    return m_active && GetWorld().Service<platform::Input>().GetButtonDown(button);
}
