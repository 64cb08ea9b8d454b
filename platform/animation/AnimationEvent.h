#pragma once
// An event that an animation clip raises at a point of its timeline. The animator hands it to every
// component of its object (Component::OnAnimationEvent), which picks its handler by function name.

#include <string>

namespace platform {

struct AnimationEvent {
    std::string functionName;
    std::string stringParameter{};
    int intParameter = 0;
    float floatParameter = 0;
};

}  // namespace platform
