/*
 * Moves a door between closed (0) and open (1) and turns open and close requests into routines. A
 * request checks the status and starts its routine, which waits out the delay, stops the other
 * routines, sets the direction and notifies. An animated one then hands the movement to a run
 * routine and waits for its end. All of them share m_normalized, so a movement that takes over
 * half way goes on from the door's present position.
 */
#include "battle/door/DoorAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

DoorStatus DoorAnimator::GetDoorStatus() const {
    if (!GetGameObject().ActiveInHierarchy()) return DoorStatus::Closed;
    // Position 0 alone doesn't mean closed: a door that has just begun to open is still at 0, and
    // only its direction makes it Opening. Position 1 reads as Opened whatever the direction.
    if (m_normalized == 0 && !m_normalizedIncreasing) return DoorStatus::Closed;
    if (m_normalized == 1) return DoorStatus::Opened;
    return m_normalizedIncreasing ? DoorStatus::Opening : DoorStatus::Closing;
}

// ---------------------------------------------------------------- requests

void DoorAnimator::Open() {
    Open(0);
}

void DoorAnimator::Open(float delay) {
    OpenWithOption(delay, false, true);
}

void DoorAnimator::OpenWithOption(float delay, bool instant, bool fireEvent) {
    // Cleared before the status check, so even a request that is then ignored cancels the start
    // action.
    m_hasExecuteActionOnAwake = false;
    const DoorStatus status = GetDoorStatus();
    if (status == DoorStatus::Opened || (status == DoorStatus::Opening && !instant)) return;
    // Done before the delay, so a hidden door is active in its present pose while its routine
    // waits.
    ShowUp();
    // During the delay a closed door still reads as Closed, so a second open request gets through.
    // An Open() one second into a two-second delay replaces the waiting routine and doesn't wait
    // for the second that was left.
    if (instant)
        Restart(m_routineOpenInstant, RoutineOpenInstant(delay, fireEvent));
    else
        Restart(m_routineOpen, RoutineOpen(delay, fireEvent));
}

void DoorAnimator::Close() {
    Close(0);
}

void DoorAnimator::Close(float delay) {
    CloseWithOption(delay, false, true);
}

void DoorAnimator::CloseWithOption(float delay, bool instant, bool fireEvent) {
    m_hasExecuteActionOnAwake = false;
    const DoorStatus status = GetDoorStatus();
    if (status == DoorStatus::Closed || (status == DoorStatus::Closing && !instant)) return;
    if (platform::Animator* animator = DoorAnimatorOf()) animator->SetEnabled(true);
    if (instant)
        Restart(m_routineCloseInstant, RoutineCloseInstant(delay, fireEvent));
    else
        Restart(m_routineClose, RoutineClose(delay, fireEvent));
}

void DoorAnimator::ShowUp() {
    GetGameObject().SetActive(true);
    if (platform::Animator* animator = DoorAnimatorOf()) {
        animator->GetGameObject().SetActive(true);
        animator->SetEnabled(true);
    }
}

void DoorAnimator::StopRoutineCheckNull(const platform::RoutineHandle& routine) {
    if (routine) StopRoutine(routine);
}

// Replaces a routine of the same kind only; routines of other kinds run on until the new one
// reaches StopAllBut.
void DoorAnimator::Restart(platform::RoutineHandle& handle, platform::Routine routine) {
    StopRoutineCheckNull(handle);
    handle = StartRoutine(std::move(routine));
}

void DoorAnimator::StopAllBut(Kind keep) {
    // The run routines are listed beside the routines that start them, so a half-done movement
    // stops too and two of them don't write m_normalized in turn.
    const std::pair<Kind, platform::RoutineHandle*> all[] = {
        {Kind::Open, &m_routineOpen},
        {Kind::OpenInstant, &m_routineOpenInstant},
        {Kind::RunToOpen, &m_routineRunAnimationToOpen},
        {Kind::Close, &m_routineClose},
        {Kind::CloseInstant, &m_routineCloseInstant},
        {Kind::RunToClose, &m_routineRunAnimationToClose}};
    for (const auto& [kind, handle] : all)
        if (kind != keep) StopRoutineCheckNull(*handle);
}

// ---------------------------------------------------------------- showing

float DoorAnimator::FrameTime() const {
    const auto& time = GetWorld().GetTime();
    return m_config.m_ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
}

void DoorAnimator::Show(const std::string& state, float normalizedTime) {
    platform::Animator* animator = DoorAnimatorOf();
    if (!animator) return;
    animator->Play(state, 0, normalizedTime);
    // A zero-length update applies the pose at once without moving the animation on.
    animator->Update(0);
}

void DoorAnimator::ShowClosedPose() {
    if (m_config.m_mirrorOpenToClose)
        Show(m_config.m_stateNameOpen, 0);
    else
        Show(m_config.m_stateNameClose, 1);
}

platform::Routine DoorAnimator::Delay(float delay) {
    // Written this way round so that a NaN delay counts as none, like zero and negative ones.
    if (!(delay > 0)) co_return;
    if (m_config.m_ignoreTimeScale)
        co_await platform::RealSeconds(delay);
    else
        co_await platform::Seconds(delay);
}

// ---------------------------------------------------------------- routines

platform::Routine DoorAnimator::RoutineOpen(float delay, bool fireEvent) {
    co_await Delay(delay);
    StopAllBut(Kind::Open);
    // Set before OnOpen so that its listeners, asking a door still at 0, get Opening and not
    // Closed.
    m_normalizedIncreasing = true;
    if (fireEvent) OnOpen();
    m_routineRunAnimationToOpen = StartRoutine(RoutineRunAnimationToOpen());
    co_await m_routineRunAnimationToOpen;
    if (!m_config.m_stateNameIdleOpen.empty())
        if (platform::Animator* animator = DoorAnimatorOf())
            animator->CrossFadeInFixedTime(m_config.m_stateNameIdleOpen, kIdleBlend, 0);
    if (fireEvent) OnOpened();
}

platform::Routine DoorAnimator::RoutineRunAnimationToOpen() {
    const float duration = m_openDuration;
    // Starts at the time that matches the present position: a door at 0.4 with a duration of 0.5 s
    // starts at 0.2 s and needs 0.3 s more.
    float t = m_normalized * duration;
    platform::Animator* animator = DoorAnimatorOf();
    // A missing state is only logged; the position still runs to 1 and the door counts as opened.
    if (animator && !animator->HasState(0, m_config.m_stateNameOpen))
        platform::Log::Error("<color=red>The door's animator has no state <color=blue>" +
                                 m_config.m_stateNameOpen + "</color> on its first layer</color>",
                             GetGameObject().Name());
    // With a duration of 0 the loop is skipped, so nothing is divided by zero and the door goes
    // straight to 1.
    while (t < duration) {
        m_normalized = t / duration;
        Show(m_config.m_stateNameOpen, m_normalized);
        co_await platform::EndOfFrame();
        t += FrameTime();
    }
    // The loop leaves the last value below 1, and GetDoorStatus compares with exactly 1, so the
    // end is written explicitly.
    m_normalized = 1;
    Show(m_config.m_stateNameOpen, 1);
}

platform::Routine DoorAnimator::RoutineClose(float delay, bool fireEvent) {
    co_await Delay(delay);
    StopAllBut(Kind::Close);
    m_normalizedIncreasing = false;
    if (fireEvent) OnClose();
    m_routineRunAnimationToClose = StartRoutine(RoutineRunAnimationToClose());
    co_await m_routineRunAnimationToClose;
    // Leaves the closed pose one frame before the animator is switched off and the object hidden.
    co_await platform::EndOfFrame();
    if (platform::Animator* animator = DoorAnimatorOf()) animator->SetEnabled(false);
    if (m_deactiveWhenClosed) GetGameObject().SetActive(false);
    if (fireEvent) OnClosed();
}

platform::Routine DoorAnimator::RoutineRunAnimationToClose() {
    const float duration = m_closeDuration;
    const bool mirror = m_config.m_mirrorOpenToClose;
    const std::string& state = mirror ? m_config.m_stateNameOpen : m_config.m_stateNameClose;
    // Counts down the time left, so a door at 0.4 closes in 0.4 of the full duration.
    float t = m_normalized * duration;
    while (t > 0) {
        m_normalized = t / duration;
        // At position 0.8 the mirrored door shows the open state at 0.8, the other one its close
        // state at 0.2.
        Show(state, mirror ? m_normalized : 1 - m_normalized);
        co_await platform::EndOfFrame();
        t -= FrameTime();
    }
    m_normalized = 0;
    Show(state, mirror ? 0 : 1);
}

platform::Routine DoorAnimator::RoutineOpenInstant(float delay, bool fireEvent) {
    co_await Delay(delay);
    StopAllBut(Kind::OpenInstant);
    m_normalized = 1;
    m_normalizedIncreasing = true;
    Show(m_config.m_stateNameOpen, 1);
    // Both notifications come after the jump, so OnOpen listeners already find the door at
    // position 1, unlike in an animated opening.
    if (fireEvent) {
        OnOpen();
        OnOpened();
    }
}

platform::Routine DoorAnimator::RoutineCloseInstant(float delay, bool fireEvent) {
    co_await Delay(delay);
    StopAllBut(Kind::CloseInstant);
    m_normalized = 0;
    m_normalizedIncreasing = false;
    ShowClosedPose();
    // Comes after the closed pose has been applied, so that the pose is what remains when the door
    // stays visible.
    if (platform::Animator* animator = DoorAnimatorOf()) animator->SetEnabled(false);
    if (m_deactiveWhenClosed) GetGameObject().SetActive(false);
    // The object may already be hidden when OnClose is raised here; an animated close raises it
    // before moving.
    if (fireEvent) {
        OnClose();
        OnClosed();
    }
}
