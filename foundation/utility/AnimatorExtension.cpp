/*
 * Tests whether a layer 0 state has finished, either at once or through a routine that polls each
 * frame and then calls back. The routine compares short name hashes, so OnFinishAnimation needs
 * the bare state name; a layer-qualified one matches only in IsAnimationFinished.
 */
#include "foundation/utility/AnimatorExtension.h"

#include <algorithm>

#include "platform/core/World.h"

using platform::Animator;

namespace AnimatorExtension {
namespace {

bool Finished(const Animator& animator, int stateHash, float finishAtNormalizedTime) {
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == stateHash && info.normalizedTime >= finishAtNormalizedTime &&
           !animator.IsInTransition(0);
}

platform::Routine WaitForFinish(platform::Ref<Animator> animator, std::string stateName, float durationNeed,
                                std::function<void(float)> onStateFinish, float finishAtNormalizedTime) {
    // Brings the animator up to date before the first look, so a state requested this frame is
    // already current.
    animator->Update(0);
    const double start = platform::Time::Time();
    const int hash = Animator::StringToHash(stateName);
    while (true) {
        // Tested on every pass because the animator may be destroyed during the wait; the routine
        // then ends without calling back.
        if (!animator) co_return;
        // The look is taken before the wait and acted on after it, so the callback comes at the
        // end of the frame and the elapsed time includes that wait.
        bool finished = Finished(*animator, hash, finishAtNormalizedTime);
        co_await platform::EndOfFrame();
        if (finished) {
            float elapsed = static_cast<float>(platform::Time::Time() - start);
            // With durationNeed 2, an elapsed 1.5 passes 0.5, and an elapsed 2.3 passes 0.
            if (onStateFinish) onStateFinish(std::max(0.0f, durationNeed - elapsed));
            co_return;
        }
    }
}

}  // namespace

bool IsAnimationFinished(Animator& animator, std::string_view stateName, float finishAtNormalizedTime) {
    animator.Update(0);
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    return info.IsName(stateName) && info.normalizedTime >= finishAtNormalizedTime &&
           !animator.IsInTransition(0);
}

platform::RoutineHandle OnFinishAnimation(Animator& animator, platform::Component& routineRunner,
                                          std::string stateName, float durationNeed,
                                          std::function<void(float)> onStateFinish,
                                          float finishAtNormalizedTime) {
    // The routine outlives this call, so it takes the name and callback by value and owns them
    // while it waits.
    return routineRunner.StartRoutine(WaitForFinish(platform::Ref<Animator>(&animator), std::move(stateName),
                                                    durationNeed, std::move(onStateFinish),
                                                    finishAtNormalizedTime));
}

}  // namespace AnimatorExtension
