/*
 * Asks the mask's object for a RectTransform on waking, unless it already has one.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RectMask::Awake() {
    if (!dynamic_cast<RectTransform*>(&GetTransform())) GetGameObject().UseTransform<RectTransform>();
}

}  // namespace platform
