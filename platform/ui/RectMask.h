#pragma once
// Clips the drawing and the pointer hits of everything below its object to its rectangle (the
// rectangle's screen bounds; a viewport of a scroll view carries one).

#include "platform/core/Component.h"

namespace platform {

class RectMask : public Component {
public:
    void Awake() override;
};

}  // namespace platform
