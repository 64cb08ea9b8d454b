#pragma once
// Timed callbacks hosted by a component: they end with the component's object (destroyed or
// deactivated) or when its routines are stopped.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ComponentTimerExtension {

// Calls `action` after `time` seconds (real when `realTime`, else scaled game time); a time of
// exactly 0 calls it before returning. An inactive host starts nothing (empty handle).
platform::RoutineHandle StartTimer(platform::Component& component, float time, std::function<void()> action,
                                   bool realTime);

}  // namespace ComponentTimerExtension
