/*
 * Each enabling schedules the destruction of the whole object, not just this component.
 */
#include "enemies/templates/RemoveWhenShown.h"

#include "platform/core/World.h"

void RemoveWhenShown::OnEnable() {
    GetWorld().Destroy(GetGameObject(), m_after);
}
