/*
 * Plays the door's configured start action and passes its four state changes on to listeners. Each
 * notification invokes the matching m_doorEvent entry first and its m_doorActionOnce counterpart
 * second, with the door as argument.
 */
#include "battle/door/Door.h"

void Door::Start() {
    if (HasExecuteActionOnAwake()) ExecuteActionOnAwake();
}

void Door::ExecuteActionOnAwake() {
    const ActionOnStart& a = m_actionOnStart;
    switch (a.m_actionType) {
        case ActionOnStart::ActionType::Open:
        case ActionOnStart::ActionType::OpenInstant:
            // The door is first put instantly, without events, into the opposite state, so that
            // the configured opening starts from closed. Only the second call uses the configured
            // delay and event flag.
            CloseWithOption(0, true, false);
            OpenWithOption(a.m_delay, a.m_actionType == ActionOnStart::ActionType::OpenInstant,
                           a.m_fireEvent);
            break;
        case ActionOnStart::ActionType::Close:
        case ActionOnStart::ActionType::CloseInstant:
            // Mirror case: open at once and silently, then close as configured.
            OpenWithOption(0, true, false);
            CloseWithOption(a.m_delay, a.m_actionType == ActionOnStart::ActionType::CloseInstant,
                            a.m_fireEvent);
            break;
    }
}

void Door::OnOpen() {
    m_doorEvent.m_OnOpen.Invoke(*this);
    m_doorActionOnce.OnOpen.Invoke(*this);
}

void Door::OnOpened() {
    m_doorEvent.m_OnOpened.Invoke(*this);
    m_doorActionOnce.OnOpened.Invoke(*this);
}

void Door::OnClose() {
    m_doorEvent.m_OnClose.Invoke(*this);
    m_doorActionOnce.OnClose.Invoke(*this);
}

void Door::OnClosed() {
    m_doorEvent.m_OnClosed.Invoke(*this);
    m_doorActionOnce.OnClosed.Invoke(*this);
}
