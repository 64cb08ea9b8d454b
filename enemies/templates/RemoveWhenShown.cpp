#include "enemies/templates/RemoveWhenShown.h"

#include "platform/core/World.h"

void RemoveWhenShown::OnEnable() {
    world().Destroy(gameObject(), m_after);
}
