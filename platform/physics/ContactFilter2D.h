#pragma once
// Which colliders a collider overlap query keeps. The default keeps everything (triggers included,
// every layer).

#include <cstdint>

namespace platform {

struct ContactFilter2D {
    bool useTriggers = true;
    bool useLayerMask = false;
    uint32_t layerMask = 0xFFFFFFFFu;

    static ContactFilter2D NoFilter() { return {}; }
    ContactFilter2D& SetLayerMask(uint32_t mask) {
        useLayerMask = true;
        layerMask = mask;
        return *this;
    }
};

}  // namespace platform
