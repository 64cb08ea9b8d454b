#pragma once
// The popup used everywhere: it drives the "Open" state of its animator by sampling it at a
// normalised time frame by frame over the open or close duration (0 shows the closed look, 1 the
// open one), on real time unless told otherwise, so popups move while the game is paused. An open
// that interrupts a close (or the other way round) carries on from where the other one was, and the
// interrupted one never raises its final notification; a delayed open stops a close at once and holds
// the pose for its delay.
//
// The instant operations set the direction too, so a popup left active after an instant close
// opens again on the next Open.

#include <cstdint>
#include <string>

#include "foundation/popup/Popup.h"
#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Kovalt::PopupSystem {

class PopupAnimator : public Popup {
public:
    struct Config {
        platform::Ref<platform::Animator> m_animator;
        std::string m_stateNameOpen = "Open";
        // Closes by playing the open state backwards; otherwise plays m_stateNameClose forwards.
        bool m_mirrorOpenToClose = true;
        std::string m_stateNameClose;
        bool m_ignoreTimeScale = true;
    };

    // Editor values.
    Config m_config;

    PopupStatus GetPopupStatus() const override;
    bool HasExecuteActionOnAwake() const override { return m_hasExecuteActionOnAwake; }
    void Open() override;
    void OpenWithOption(float delay, bool instant, bool fireEvent) override;
    void Close() override;
    void CloseWithOption(float delay, bool instant, bool fireEvent) override;
    void Open(float delay) { OpenWithOption(delay, false, true); }
    void Close(float delay) { CloseWithOption(delay, false, true); }

    // The animation's position: 0 fully closed, 1 fully open.
    float Normalized() const { return m_normalized; }
    // True after an open started, false after a close started.
    bool NormalizedIncreasing() const { return m_normalizedIncreasing; }

private:
    platform::Routine IEOpen(float delay, bool fireEvent);
    platform::Routine IEClose(float delay, bool fireEvent);
    platform::Routine IEOpenInstant(float delay, bool fireEvent);
    platform::Routine IECloseInstant(float delay, bool fireEvent);
    platform::Routine RunAnimationToOpen();
    platform::Routine RunAnimationToClose();

    // Before the wait of a delayed open: stops a close under way, so the popup holds its pose for the
    // delay and then opens from there.
    void HoldForDelayedOpen(uint64_t op);
    // Waits real or game seconds as the popup asks; nothing for 0 or less.
    platform::Routine Wait(float seconds);
    float FrameTime() const;
    void Restart(platform::RoutineHandle& handle, platform::Routine routine);
    void StopIfRunning(platform::RoutineHandle& handle);
    // Activates the popup and the animator's object and enables the animator.
    void ActivateForOpen();
    void EnableAnimator();
    void DisableAnimator();
    void HideWhenClosed();
    bool HasState(const std::string& state) const;
    void LogMissingOpenState() const;
    // Shows a state at a normalised time at once.
    void Show(const std::string& state, float normalizedTime);
    void ShowOpen(float normalizedTime) { Show(m_config.m_stateNameOpen, normalizedTime); }
    // The closed look: the open state at 0 when mirrored, else the end of the close state.
    void ShowClosedEnd();

    // The open or close operation that last took over; one that was superseded while it raised a
    // notification stops there.
    bool Superseded(uint64_t op) const { return m_activeOperation != op; }

    float m_normalized = 0;
    bool m_normalizedIncreasing = false;
    uint64_t m_nextOperation = 0;
    uint64_t m_activeOperation = 0;
    bool m_hasExecuteActionOnAwake = true;
    platform::RoutineHandle m_routineOpen;
    platform::RoutineHandle m_routineOpenInstant;
    platform::RoutineHandle m_routineRunAnimationToOpen;
    platform::RoutineHandle m_routineClose;
    platform::RoutineHandle m_routineCloseInstant;
    platform::RoutineHandle m_routineRunAnimationToClose;
};

}  // namespace Kovalt::PopupSystem
