#pragma once
// A component whose own properties animation curves may drive (alpha, colour channels, fill amount
// and the like). Transform properties are driven by the clip itself; every other property name of a
// curve is offered to the components of the curve's object that implement this interface.

#include <string_view>

namespace platform {

class Animatable {
public:
    virtual ~Animatable() = default;
    // Sets the named property; false when this component has no property of that name.
    virtual bool SetAnimatedProperty(std::string_view property, float value) = 0;
};

}  // namespace platform
