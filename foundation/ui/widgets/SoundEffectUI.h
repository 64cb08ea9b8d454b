#pragma once
// Plays a sound when the pointer is pressed on the object and another on a click, each only when
// switched on.

#include "platform/audio/SoundEntry.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace UI {

class SoundEffectUI : public platform::Component,
                      public platform::PointerDownHandler,
                      public platform::PointerClickHandler {
public:
    struct ModuleData {
        bool m_turnOn = false;
        platform::SoundEntry m_soundData;

        void Play(platform::World& world) const;
    };

    // Editor values.
    ModuleData m_onPointerDown;
    ModuleData m_onClick;

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerClick(platform::PointerEventData& data) override;
};

}  // namespace UI
