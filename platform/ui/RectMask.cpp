#include "platform/ui/RectMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RectMask::Awake() {
    if (!dynamic_cast<RectTransform*>(&transform())) gameObject().UseTransform<RectTransform>();
}

}  // namespace platform
