#pragma once
// Stopping a routine that may never have been started.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace RoutineExtension {

// Stops the routine on that component; an empty handle does nothing.
void StopIfNotNull(const platform::RoutineHandle& routine, platform::Component& component);

}  // namespace RoutineExtension
