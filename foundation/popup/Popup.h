#pragma once
// The open/close component every popup, panel and screen carries: a derived status, open and close
// with a delay, an instant mode and a switch for notifications, four notifications (open, opened,
// close, closed) raised first through the editor-wired lists of m_popupEvent and then through the
// one-shot callbacks of m_popupActionOnce, and a start-up action run on the popup's first frame.
//
// clang-format off
//   popup->m_popupActionOnce.OnClosed += [](Popup&) { ... };  // runs once, at the next close
//   popup->Open();
// clang-format on

#include <cstdint>

#include "foundation/popup/PopupStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Kovalt::PopupSystem {

class Popup;

// Editor-wired notification lists; listeners receive the popup.
using PopupCallbackEvent = platform::Event<Popup&>;

struct PopupEvent {
    PopupCallbackEvent m_OnOpen;
    PopupCallbackEvent m_OnOpened;
    PopupCallbackEvent m_OnClose;
    PopupCallbackEvent m_OnClosed;
};

// One-shot callbacks: each field holds the callbacks callers added, run in the order added at the
// next such notification, and then emptied (callbacks added while they run are emptied with them).
struct PopupAction {
    platform::OneShot<Popup&> OnOpen;
    platform::OneShot<Popup&> OnOpened;
    platform::OneShot<Popup&> OnClose;
    platform::OneShot<Popup&> OnClosed;
};

class Popup : public platform::Component {
public:
    struct ActionOnStart {
        enum class ActionType : int32_t { Open = 0, OpenInstant = 1, Close = 2, CloseInstant = 3 };
        ActionType m_actionType = ActionType::Open;
        bool m_fireEvent = true;
        float m_delay = 0;
    };

    // Editor values.
    float m_openDuration = 0.5f;
    float m_closeDuration = 0.5f;
    bool m_deactiveWhenClosed = true;
    ActionOnStart m_actionOnStart;
    PopupEvent m_popupEvent;
    PopupAction m_popupActionOnce;

    float OpenDuration() const { return m_openDuration; }
    float CloseDuration() const { return m_closeDuration; }

    virtual PopupStatus GetPopupStatus() const = 0;
    // Whether the start-up action is still due.
    virtual bool HasExecuteActionOnAwake() const = 0;
    // Animated, with notifications; nothing while opening or open.
    virtual void Open() = 0;
    // After `delay` seconds (0 or less: none), jumping to the end when `instant`, notifications only
    // when `fireEvent`.
    virtual void OpenWithOption(float delay, bool instant, bool fireEvent) = 0;
    // Animated, with notifications; nothing while closing or closed.
    virtual void Close() = 0;
    virtual void CloseWithOption(float delay, bool instant, bool fireEvent) = 0;

    bool IsOpening() const { return GetPopupStatus() == PopupStatus::Opening; }
    bool IsOpened() const { return GetPopupStatus() == PopupStatus::Opened; }
    bool IsClosing() const { return GetPopupStatus() == PopupStatus::Closing; }
    bool IsClosed() const { return GetPopupStatus() == PopupStatus::Closed; }

    // Snaps to the opposite end silently, then runs the start-up operation from there.
    void ExecuteActionOnAwake();

    void OnOpen() { Raise(m_popupEvent.m_OnOpen, m_popupActionOnce.OnOpen); }
    void OnOpened() { Raise(m_popupEvent.m_OnOpened, m_popupActionOnce.OnOpened); }
    void OnClose() { Raise(m_popupEvent.m_OnClose, m_popupActionOnce.OnClose); }
    void OnClosed() { Raise(m_popupEvent.m_OnClosed, m_popupActionOnce.OnClosed); }

    void Start() override;

private:
    void Raise(PopupCallbackEvent& list, platform::OneShot<Popup&>& once);
};

}  // namespace Kovalt::PopupSystem
