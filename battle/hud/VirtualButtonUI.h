#pragma once
// An on-screen button of the battle that writes a virtual input button ("Attack", "Dash", "Jump"):
// held while a finger is on it, so that the hero reads it as it reads the keys and the controller.
// Disabling it lets the button go.

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class VirtualButtonUI : public platform::Component,
                        public platform::PointerDownHandler,
                        public platform::PointerUpHandler {
public:
    std::string m_buttonName;

    bool Held() const { return m_held; }

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    void OnDisable() override;

private:
    void Set(bool down);
    bool m_held = false;
};
