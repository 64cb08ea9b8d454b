#pragma once
// Per-child settings for the layout box that holds it: `ignoreLayout` leaves the child where it is
// (a background, a marker or a template inside a row) and out of the box's arrangement and size.

#include "platform/core/Component.h"

namespace platform {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
};

}  // namespace platform
