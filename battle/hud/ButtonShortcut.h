#pragma once
// Lets a named input button (a key or a controller button, see platform/input/GameButtons.h) press
// an on-screen button of the HUD as a tap would: its click runs when the named button goes down while
// the on-screen one is shown and interactable.

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class ButtonShortcut : public platform::Component {
public:
    std::string m_buttonName;
    platform::Ref<platform::Button> m_button;

    void Update() override;
};
