#pragma once
// Bakes the path an animation state moves an object along (its root motion) into an
// AnimationPositionBaked, by scrubbing the animator by hand: the state is shown at time 0 (the start
// position S), then at k / n for k = 0 .. n - 1 with n = ceil(clip length x fps), and each time the
// target's offset from S is kept. The last sample is at (n - 1) / n, not at 1. The animator ends up
// showing the state at its last sample.

#include <string_view>

#include "battle/effects/AnimationPositionBaked.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

namespace AnimationPositionBaker {

// A state the animator's first layer does not have, or an fps below 1, throws std::invalid_argument.
AnimationPositionBaked Bake(platform::Animator& animator, const platform::Transform& target,
                            std::string_view stateNameToBake, int fps = 60);

}  // namespace AnimationPositionBaker
