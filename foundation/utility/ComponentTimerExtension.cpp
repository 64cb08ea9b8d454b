/*
 * Runs the shared TimerRoutine on the caller's component instead of IEUtility's persistent host,
 * so the timer lives no longer than that component.
 */
#include "foundation/utility/ComponentTimerExtension.h"

#include "foundation/utility/IEUtility.h"

platform::RoutineHandle ComponentTimerExtension::StartTimer(platform::Component& component, float time,
                                                            std::function<void()> action, bool realTime) {
    return component.StartRoutine(TimerRoutine(std::move(action), time, realTime));
}
