#pragma once
// One guided step as a screen's scene sets it up: the step id (a row of `tutorial`), the control to
// highlight, whether game time stops while it shows, the real-time wait before it shows (with or
// without the blocking cover), and an extra action run after the real control's press handlers.

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

struct TutorialInfo {
    // Editor values.
    std::string m_id;
    platform::Ref<platform::RectTransform> m_targetHighLight;
    bool m_stopTime = false;
    float m_delay = 0;
    bool m_coverWhileDelay = false;
    platform::Event<> m_onCalledButtonOnClick;

    // The first active button at or below the target, kept once found; none without one.
    platform::Button* ButtonAttached();
    // Presses the real control: its button's click handlers, then the extra action. A target without
    // a button only logs.
    void CallButtonOnClick();

private:
    platform::Ref<platform::Button> m_button;
};
