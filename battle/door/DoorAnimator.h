#pragma once
// The door that scrubs its animator by hand: its position runs from closed (0) to open (1) over
// m_openDuration or m_closeDuration seconds, and every frame the open state (or the close state,
// when closing is not the open animation backwards) is shown at the matching time. Its status comes
// from that position and the way it last moved alone; a door whose object is hidden is closed.
//
// Requests that change nothing are ignored without a message: opening a door that is open or
// opening (an instant open still snaps an opening door open), closing one that is closed or closing.
// Otherwise the request's routine takes over after its delay from wherever the door is; until then
// the running one goes on. Delays and movement run on real time unless m_ignoreTimeScale is off, so
// by default doors keep moving while the game is paused or slowed. An instant open or close also
// sets the way the door last moved, so a door closed at once always opens again.

#include <string>

#include "battle/door/Door.h"
#include "platform/animation/Animator.h"
#include "platform/core/Routine.h"

class DoorAnimator : public Door {
public:
    struct Config {
        platform::Ref<platform::Animator> m_animator;
        std::string m_stateNameOpen = "Open";
        bool m_mirrorOpenToClose = true;
        std::string m_stateNameClose;
        // Blended to over 0.15 s once open, when set.
        std::string m_stateNameIdleOpen;
        std::string m_stateNameIdleClose;  // kept for templates; closing does not use it
        bool m_ignoreTimeScale = true;
    };

    static constexpr float kIdleBlend = 0.15f;

    // Editor values.
    Config m_config;

    DoorStatus GetDoorStatus() const override;
    bool HasExecuteActionOnAwake() const override { return m_hasExecuteActionOnAwake; }
    void Open() override;
    void OpenWithOption(float delay, bool instant, bool fireEvent) override;
    void Close() override;
    void CloseWithOption(float delay, bool instant, bool fireEvent) override;
    // Animated, with notifications, after a delay.
    void Open(float delay);
    void Close(float delay);

    // Stops the routine when the handle is set.
    void StopRoutineCheckNull(const platform::RoutineHandle& routine);

    float Normalized() const { return m_normalized; }
    bool NormalizedIncreasing() const { return m_normalizedIncreasing; }

private:
    enum class Kind { Open, OpenInstant, RunToOpen, Close, CloseInstant, RunToClose };

    platform::Animator* DoorAnimatorOf() const { return m_config.m_animator.Get(); }
    void ShowUp();
    void Restart(platform::RoutineHandle& handle, platform::Routine routine);
    platform::Routine Delay(float delay);
    // Every routine's first step after its delay: the five others stop.
    void StopAllBut(Kind keep);
    float FrameTime() const;
    void Show(const std::string& state, float normalizedTime);
    void ShowClosedPose();

    platform::Routine RoutineOpen(float delay, bool fireEvent);
    platform::Routine RoutineOpenInstant(float delay, bool fireEvent);
    platform::Routine RoutineRunAnimationToOpen();
    platform::Routine RoutineClose(float delay, bool fireEvent);
    platform::Routine RoutineCloseInstant(float delay, bool fireEvent);
    platform::Routine RoutineRunAnimationToClose();

    float m_normalized = 0;
    bool m_normalizedIncreasing = false;
    bool m_hasExecuteActionOnAwake = true;
    platform::RoutineHandle m_routineOpen;
    platform::RoutineHandle m_routineOpenInstant;
    platform::RoutineHandle m_routineRunAnimationToOpen;
    platform::RoutineHandle m_routineClose;
    platform::RoutineHandle m_routineCloseInstant;
    platform::RoutineHandle m_routineRunAnimationToClose;
};
