/*
 * Runs the start-up action a popup was given in the editor and raises its notifications. Start
 * asks the derived class whether that action is still due, so an earlier open or close can cancel
 * it.
 */
#include "foundation/popup/Popup.h"

namespace Kovalt::PopupSystem {

void Popup::ExecuteActionOnAwake() {
    using Type = ActionOnStart::ActionType;
    const ActionOnStart a = m_actionOnStart;
    switch (a.m_actionType) {
        case Type::Open:
            CloseWithOption(0, true, false);
            OpenWithOption(a.m_delay, false, a.m_fireEvent);
            break;
        case Type::OpenInstant:
            CloseWithOption(0, true, false);
            OpenWithOption(a.m_delay, true, a.m_fireEvent);
            break;
        case Type::Close:
            // The silent open comes first because a close is ignored on a popup that already reads
            // Closed, which would skip its hiding and notifications.
            OpenWithOption(0, true, false);
            CloseWithOption(a.m_delay, false, a.m_fireEvent);
            break;
        case Type::CloseInstant:
            OpenWithOption(0, true, false);
            CloseWithOption(a.m_delay, true, a.m_fireEvent);
            break;
    }
}

void Popup::Start() {
    if (HasExecuteActionOnAwake()) ExecuteActionOnAwake();
}

void Popup::Raise(PopupCallbackEvent& list, platform::OneShot<Popup&>& once) {
    list.Invoke(*this);
    // The one-shot callbacks follow the editor lists; what is added while they run goes with them.
    once.Invoke(*this);
}

}  // namespace Kovalt::PopupSystem
