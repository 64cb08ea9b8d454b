#pragma once
// A door closing off an area of a level: a status, open and close requests with options, four
// notifications (the editor-wired lists of m_doorEvent, raised every time) and four one-shot actions
// (m_doorActionOnce, each run once and then emptied). When it starts, a door that has not been asked
// to open or close yet performs its start action: it first snaps to the opposite end without
// notifications, then opens or closes as the action says.
//
// In this game an open door stands in the way (a barrier risen at a stage's edge) and a closed one
// is out of the way (by default hidden).

#include "battle/door/DoorStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Door;

// Listeners receive the door.
class DoorStatusEvent : public platform::Event<Door&> {};

struct ActionOnStart {
    enum class ActionType : int32_t {
        Open = 0,
        OpenInstant = 1,
        Close = 2,
        CloseInstant = 3,
    };
    ActionType m_actionType = ActionType::Open;
    bool m_fireEvent = true;
    float m_delay = 0;
};

struct DoorEvent {
    DoorStatusEvent m_OnOpen;
    DoorStatusEvent m_OnOpened;
    DoorStatusEvent m_OnClose;
    DoorStatusEvent m_OnClosed;
};

struct DoorAction {
    platform::OneShot<Door&> OnOpen;
    platform::OneShot<Door&> OnOpened;
    platform::OneShot<Door&> OnClose;
    platform::OneShot<Door&> OnClosed;
};

class Door : public platform::Component {
public:
    // Editor values.
    float m_openDuration = 0.5f;
    float m_closeDuration = 0.5f;
    bool m_deactiveWhenClosed = true;
    ActionOnStart m_actionOnStart;
    DoorEvent m_doorEvent;
    DoorAction m_doorActionOnce;

    float OpenDuration() const { return m_openDuration; }
    float CloseDuration() const { return m_closeDuration; }

    virtual DoorStatus GetDoorStatus() const = 0;
    // The start action is still due.
    virtual bool HasExecuteActionOnAwake() const = 0;
    virtual void Open() = 0;
    virtual void OpenWithOption(float delay, bool instant, bool fireEvent) = 0;
    virtual void Close() = 0;
    virtual void CloseWithOption(float delay, bool instant, bool fireEvent) = 0;

    bool IsOpening() const { return GetDoorStatus() == DoorStatus::Opening; }
    bool IsOpened() const { return GetDoorStatus() == DoorStatus::Opened; }
    bool IsClosing() const { return GetDoorStatus() == DoorStatus::Closing; }
    bool IsClosed() const { return GetDoorStatus() == DoorStatus::Closed; }

    void ExecuteActionOnAwake();

    // Each raises its list with the door, then runs and empties its one-shot action.
    void OnOpen();
    void OnOpened();
    void OnClose();
    void OnClosed();

    void Start() override;
};
