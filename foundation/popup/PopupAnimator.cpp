/*
 * Turns open and close requests into routines that move m_normalized between 0 and 1 and sample
 * the animator at that position. OpenWithOption and CloseWithOption check the status derived from
 * the position, its direction and the running animations, then start an IE routine. That routine
 * waits out its delay, stops its rivals, takes over m_activeOperation and raises the
 * notifications. IEOpen and IEClose leave the movement to a RunAnimation routine and wait for it,
 * while the instant ones jump to the end.
 */
#include "foundation/popup/PopupAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Kovalt::PopupSystem {

using platform::Routine;
using platform::RoutineHandle;

PopupStatus PopupAnimator::GetPopupStatus() const {
    if (!GetGameObject().ActiveInHierarchy()) return PopupStatus::Closed;
    if (m_normalized == 0 && !m_normalizedIncreasing) return PopupStatus::Closed;
    // Position 1 alone does not mean Opened: a close from fully open with duration 0.5 first
    // writes 0.5 / 0.5 = 1 and waits a frame, and the running check makes that frame read Closing.
    if (m_normalized == 1 && !m_routineRunAnimationToOpen.Running() &&
        !m_routineRunAnimationToClose.Running())
        return PopupStatus::Opened;
    return m_normalizedIncreasing ? PopupStatus::Opening : PopupStatus::Closing;
}

void PopupAnimator::Open() {
    // The qualified name bypasses virtual dispatch, so a subclass that overrides OpenWithOption
    // does not see plain Open calls.
    PopupAnimator::OpenWithOption(0, false, true);
}

void PopupAnimator::OpenWithOption(float delay, bool instant, bool fireEvent) {
    // Cleared before the early return, so even a request that changes nothing cancels the start-up
    // action.
    m_hasExecuteActionOnAwake = false;
    // Read before ActivateForOpen: a popup hidden while at position 1 reads Closed here, but would
    // read Opened once active and the request would be dropped.
    PopupStatus status = GetPopupStatus();
    if (status == PopupStatus::Opened || (status == PopupStatus::Opening && !instant)) return;
    ActivateForOpen();
    if (instant)
        Restart(m_routineOpenInstant, IEOpenInstant(delay, fireEvent));
    else
        Restart(m_routineOpen, IEOpen(delay, fireEvent));
}

void PopupAnimator::Close() {
    PopupAnimator::CloseWithOption(0, false, true);
}

void PopupAnimator::CloseWithOption(float delay, bool instant, bool fireEvent) {
    m_hasExecuteActionOnAwake = false;
    PopupStatus status = GetPopupStatus();
    if (status == PopupStatus::Closed || (status == PopupStatus::Closing && !instant)) return;
    EnableAnimator();
    if (instant)
        Restart(m_routineCloseInstant, IECloseInstant(delay, fireEvent));
    else
        Restart(m_routineClose, IEClose(delay, fireEvent));
}

// ---------------------------------------------------------------- routines

Routine PopupAnimator::IEOpen(float delay, bool fireEvent) {
    // The number is taken now but normally becomes the active one only after the delay, so a
    // waiting open does not supersede the operation under way.
    const uint64_t op = ++m_nextOperation;
    if (delay > 0) {
        HoldForDelayedOpen(op);
        // The pose where the popup is now shows, frozen, for the delay.
        if (!HasState(m_config.m_stateNameOpen)) LogMissingOpenState();
        platform::Animator* animator = m_config.m_animator.Get();
        if (animator) {
            animator->SetSpeed(0);
            animator->Play(m_config.m_stateNameOpen, 0, m_normalized);
            animator->Update(1);
        }
        co_await Wait(delay);
        // Fetched again, since the animator may have been destroyed during the wait.
        if (auto* a = m_config.m_animator.Get()) a->SetSpeed(1);
    }
    // Its own handle, m_routineOpen, is left out of the stops because this routine is the one
    // running; Restart has already ended an earlier open.
    StopIfRunning(m_routineOpenInstant);
    StopIfRunning(m_routineRunAnimationToOpen);
    StopIfRunning(m_routineClose);
    StopIfRunning(m_routineCloseInstant);
    StopIfRunning(m_routineRunAnimationToClose);
    m_activeOperation = op;
    m_normalizedIncreasing = true;
    if (fireEvent) {
        OnOpen();
        // When a listener starts a close that takes over at once, the active number becomes, say,
        // 5 against this open's 4, and the open ends here without animating.
        if (Superseded(op)) co_return;
    }
    // A listener may have hidden the popup meanwhile.
    if (!GetGameObject().ActiveInHierarchy()) co_return;
    Restart(m_routineRunAnimationToOpen, RunAnimationToOpen());
    // A copy is awaited, because a later operation may empty the member through StopIfRunning.
    RoutineHandle animation = m_routineRunAnimationToOpen;
    // Even an open of no duration tells that it opened on a later frame.
    if (animation.Running())
        co_await animation;
    else
        co_await platform::NextFrame();
    if (fireEvent && !Superseded(op)) OnOpened();
}

Routine PopupAnimator::RunAnimationToOpen() {
    const float duration = m_openDuration;
    // Resumes from the current position: at 0.4 with a duration of 0.5, t starts at 0.2 and 0.3
    // seconds remain. With a duration of 0 the loop is skipped, so there is no division by zero.
    float t = m_normalized * duration;
    if (!HasState(m_config.m_stateNameOpen)) LogMissingOpenState();
    while (duration > t) {
        m_normalized = t / duration;
        ShowOpen(m_normalized);
        co_await platform::EndOfFrame();
        t += FrameTime();
    }
    // The last step usually overshoots the duration, and GetPopupStatus compares with exactly 1.
    m_normalized = 1;
    ShowOpen(1);
}

Routine PopupAnimator::IEClose(float delay, bool fireEvent) {
    const uint64_t op = ++m_nextOperation;
    co_await Wait(delay);
    // These stops follow the wait, so an open under way keeps moving until the delay of the close
    // is over.
    StopIfRunning(m_routineOpen);
    StopIfRunning(m_routineOpenInstant);
    StopIfRunning(m_routineRunAnimationToOpen);
    StopIfRunning(m_routineCloseInstant);
    StopIfRunning(m_routineRunAnimationToClose);
    m_activeOperation = op;
    m_normalizedIncreasing = false;
    if (fireEvent) {
        OnClose();
        if (Superseded(op) || !GetGameObject().ActiveInHierarchy()) co_return;
    }
    Restart(m_routineRunAnimationToClose, RunAnimationToClose());
    RoutineHandle animation = m_routineRunAnimationToClose;
    if (animation.Running()) co_await animation;
    // The status already reads Closed during this wait, so an Open is accepted and its routine
    // stops this one before it can hide the popup.
    co_await platform::EndOfFrame();
    DisableAnimator();
    // Nothing may be awaited after this, since hiding the object stops its routines and OnClosed
    // would be lost. Listeners of OnClosed therefore find the popup already hidden when
    // m_deactiveWhenClosed is set.
    HideWhenClosed();
    if (fireEvent) OnClosed();
}

Routine PopupAnimator::RunAnimationToClose() {
    const float duration = m_closeDuration;
    const bool mirrored = m_config.m_mirrorOpenToClose;
    // Counts down from the current position: at 0.6 with a duration of 0.5, t starts at 0.3. In
    // the unmirrored case position 0.75 shows the close state at 0.25.
    float t = m_normalized * duration;
    while (t > 0) {
        m_normalized = t / duration;
        if (mirrored)
            ShowOpen(m_normalized);
        else
            Show(m_config.m_stateNameClose, 1 - m_normalized);
        co_await platform::EndOfFrame();
        t -= FrameTime();
    }
    m_normalized = 0;
    ShowClosedEnd();
}

Routine PopupAnimator::IEOpenInstant(float delay, bool fireEvent) {
    const uint64_t op = ++m_nextOperation;
    if (delay > 0) HoldForDelayedOpen(op);
    co_await Wait(delay);
    StopIfRunning(m_routineOpen);
    StopIfRunning(m_routineRunAnimationToOpen);
    StopIfRunning(m_routineClose);
    StopIfRunning(m_routineCloseInstant);
    StopIfRunning(m_routineRunAnimationToClose);
    m_activeOperation = op;
    // Position and direction are final before the notifications, so listeners of both OnOpen and
    // OnOpened read Opened.
    m_normalized = 1;
    m_normalizedIncreasing = true;
    ShowOpen(1);
    if (fireEvent) {
        OnOpen();
        if (Superseded(op)) co_return;
        OnOpened();
    }
}

Routine PopupAnimator::IECloseInstant(float delay, bool fireEvent) {
    const uint64_t op = ++m_nextOperation;
    co_await Wait(delay);
    StopIfRunning(m_routineOpen);
    StopIfRunning(m_routineOpenInstant);
    StopIfRunning(m_routineRunAnimationToOpen);
    StopIfRunning(m_routineClose);
    StopIfRunning(m_routineRunAnimationToClose);
    m_activeOperation = op;
    m_normalized = 0;
    m_normalizedIncreasing = false;
    // The closed look is sampled before the animator is disabled and the object hidden.
    ShowClosedEnd();
    DisableAnimator();
    HideWhenClosed();
    if (fireEvent) {
        OnClose();
        // An OnClose listener may reopen the popup, which already reads Closed; once that open
        // takes over, OnClosed is not raised.
        if (Superseded(op)) co_return;
        OnClosed();
    }
}

// ---------------------------------------------------------------- helpers

void PopupAnimator::HoldForDelayedOpen(uint64_t op) {
    // A close under way stops at once, where it is: left running it would hide the popup, which
    // stops the waiting open too, and the open asked for would never come.
    if (!m_routineClose.Running() && !m_routineCloseInstant.Running() &&
        !m_routineRunAnimationToClose.Running())
        return;
    StopIfRunning(m_routineClose);
    StopIfRunning(m_routineCloseInstant);
    StopIfRunning(m_routineRunAnimationToClose);
    // Taking over here makes a close interrupted inside its own notification see itself
    // superseded. With the rising direction the status leaves Closing, so another plain Open is
    // ignored during the delay while a Close is accepted.
    m_activeOperation = op;
    m_normalizedIncreasing = true;
}

Routine PopupAnimator::Wait(float seconds) {
    if (seconds <= 0) co_return;
    if (m_config.m_ignoreTimeScale)
        co_await platform::RealSeconds(seconds);
    else
        co_await platform::Seconds(seconds);
}

float PopupAnimator::FrameTime() const {
    // Must follow the same clock as Wait, or delay and animation would disagree while the time
    // scale is changed.
    const platform::GameTime& t = GetWorld().GetTime();
    return m_config.m_ignoreTimeScale ? t.UnscaledDeltaTime() : t.DeltaTime();
}

void PopupAnimator::Restart(RoutineHandle& handle, Routine routine) {
    // A repeated request replaces the earlier one, so its delay starts over: on an open popup,
    // Close(2) called again after 1 second closes 3 seconds after the first call.
    StopIfRunning(handle);
    handle = StartRoutine(std::move(routine));
}

void PopupAnimator::StopIfRunning(RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    handle = {};
}

void PopupAnimator::ActivateForOpen() {
    GetGameObject().SetActive(true);
    if (platform::Animator* a = m_config.m_animator.Get()) {
        a->GetGameObject().SetActive(true);
        a->SetEnabled(true);
    }
}

void PopupAnimator::EnableAnimator() {
    if (platform::Animator* a = m_config.m_animator.Get()) a->SetEnabled(true);
}

void PopupAnimator::DisableAnimator() {
    if (platform::Animator* a = m_config.m_animator.Get()) a->SetEnabled(false);
}

void PopupAnimator::HideWhenClosed() {
    if (m_deactiveWhenClosed) GetGameObject().SetActive(false);
}

bool PopupAnimator::HasState(const std::string& state) const {
    const platform::Animator* a = m_config.m_animator.Get();
    return a && a->HasState(0, state);
}

void PopupAnimator::LogMissingOpenState() const {
    // A popup without an animator has nothing to show; only a controller that lacks the state is a mistake.
    if (!m_config.m_animator) return;
    platform::Log::Info("<color=red>Không tìm thấy state trong animator:</color> <color=blue>" +
                            m_config.m_stateNameOpen + "</color>",
                        GetGameObject().Name());
}

void PopupAnimator::Show(const std::string& state, float normalizedTime) {
    platform::Animator* a = m_config.m_animator.Get();
    // Without an animator only the drawing is skipped; durations, hiding and notifications go on
    // as usual.
    if (!a || state.empty()) return;
    a->Play(state, 0, normalizedTime);
    a->Update(0);
}

void PopupAnimator::ShowClosedEnd() {
    if (m_config.m_mirrorOpenToClose)
        ShowOpen(0);
    else
        Show(m_config.m_stateNameClose, 1);
}

}  // namespace Kovalt::PopupSystem
