/*
 * Finds the real button of a highlighted target and presses it from code. A search that finds
 * nothing is not remembered, so each later call looks again and can pick up a button that appears
 * afterwards.
 */
#include "progress/tutorial/TutorialInfo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

platform::Button* TutorialInfo::ButtonAttached() {
    if (!m_button)
        if (auto* target = m_targetHighLight.Get())
            m_button = target->GetGameObject().GetComponentInChildren<platform::Button>();
    return m_button.Get();
}

void TutorialInfo::CallButtonOnClick() {
    platform::Button* button = ButtonAttached();
    if (!button) {
        auto* target = m_targetHighLight.Get();
        platform::Log::Info("<color=red>Button attached null!</color>",
                            target ? target->GetGameObject().Name() : std::string());
        return;
    }
    button->onClick.Invoke();
    m_onCalledButtonOnClick.Invoke();
}
