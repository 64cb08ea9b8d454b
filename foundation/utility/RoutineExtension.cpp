/*
 * The handle's own truth test decides whether the component is called.
 */
#include "foundation/utility/RoutineExtension.h"

void RoutineExtension::StopIfNotNull(const platform::RoutineHandle& routine, platform::Component& component) {
    if (routine) component.StopRoutine(routine);
}
