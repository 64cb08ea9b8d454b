#pragma once
// How vuro looks: a figure of parts (hips, legs, arms, cape, torso, head, sword) drawn as shapes in
// the hero's colours, posed by the animator state of each hero state so that a player reads the state
// at a glance: standing and breathing, running with the cape flying, tucked in the air, leaning into
// a dash, a three-cut combo, spinning in the air, flinching when hit and lying on the back when dead.

#include <memory>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/SkeletonData.h"

namespace platform {
class World;
}

namespace VuroLook {

// The child object that carries the figure, relative to the hero's root (the centre of its body).
inline constexpr const char* kSkeletonPath = "Skeleton";
// The blows of the ground combo, in seconds into its clip at speed 1; the clip is kCombo long.
inline constexpr float kBlowTimes[3] = {0.05f, 0.15f, 0.25f};
inline constexpr float kCombo = 0.36f;

std::shared_ptr<const platform::SkeletonData> Skeleton();
// The hero's animator: the base layer's states follow the triggers "Idle", "Run", "Jump", "Fall",
// "Dash", "Attack On Ground", "Attack On Air" and "Dead"; a second layer flinches on "Hit".
std::shared_ptr<const platform::AnimatorController> Controller();
// The ring of flames around the air attack, turning.
std::shared_ptr<const platform::SkeletonData> FireRing(float radius);
std::shared_ptr<const platform::AnimatorController> FireRingSpin();
// The plain shapes of the parts.
void RegisterSprites(platform::World& world);

}  // namespace VuroLook
