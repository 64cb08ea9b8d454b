#pragma once
// Waiting for the end of an animation state on layer 0 of an animator.

#include <functional>
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/core/Routine.h"

namespace AnimatorExtension {

// Applies a zero-time update (so a trigger or Play of this frame counts), then: layer 0 plays the
// state (short or layer-qualified name), has reached the normalised time and is not blending.
bool IsAnimationFinished(platform::Animator& animator, std::string_view stateName,
                         float finishAtNormalizedTime);

// Runs on `routineRunner`: looks at once and at the end of every frame; after a look that finds the
// state finished, calls onStateFinish at the next end of frame with what remains of `durationNeed`
// (seconds of scaled game time since the start, never below 0) and ends. Stopping the runner's
// routines cancels it; so does the animator going away.
platform::RoutineHandle OnFinishAnimation(platform::Animator& animator, platform::Component& routineRunner,
                                          std::string stateName, float durationNeed,
                                          std::function<void(float)> onStateFinish,
                                          float finishAtNormalizedTime);

}  // namespace AnimatorExtension
