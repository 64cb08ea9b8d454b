/*
 * Samples a state by showing it at even steps and measuring where the target then stands. Each
 * pose is applied at once, so the whole path is baked within one call.
 */
#include "battle/effects/AnimationPositionBaker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace AnimationPositionBaker {

AnimationPositionBaked Bake(platform::Animator& animator, const platform::Transform& target,
                            std::string_view stateNameToBake, int fps) {
    if (fps < 1) throw std::invalid_argument("Baking needs at least 1 sample per second");
    if (!animator.HasState(0, stateNameToBake))
        throw std::invalid_argument("The animator has no state " + std::string(stateNameToBake) +
                                    " on its first layer");
    auto show = [&](float normalizedTime) {
        animator.Play(stateNameToBake, 0, normalizedTime);
        animator.Update(0);
    };
    show(0);
    const platform::Vec3 start = target.Position();
    AnimationPositionBaked baked;
    // Read after the first show, when the baked state is the current one.
    baked.length = animator.GetCurrentAnimatorStateInfo(0).length;
    // Rounded up: 0.51 s at 60 samples per second gives 31 points. A clip of length 0 gives an
    // empty path.
    const int n = static_cast<int>(std::ceil(baked.length * static_cast<float>(fps)));
    for (int k = 0; k < n; ++k) {
        show(std::min(static_cast<float>(k) / static_cast<float>(n), 1.0f));
        baked.listPoint.push_back(target.Position() - start);
    }
    baked.totalPoint = static_cast<int>(baked.listPoint.size());
    return baked;
}

}  // namespace AnimationPositionBaker
