#pragma once
// Where a button with the animation look sends its triggers. An animator implements it (directly or
// through a small adapter component on the same object); the button finds it there, or is given a
// target explicitly.

#include <string_view>

namespace platform {

class AnimationTriggerTarget {
public:
    virtual ~AnimationTriggerTarget() = default;
    virtual void SetTrigger(std::string_view name) = 0;
    virtual void ResetTrigger(std::string_view name) = 0;
};

}  // namespace platform
