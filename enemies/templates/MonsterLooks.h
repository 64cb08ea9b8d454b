#pragma once
// How the monsters look: each is drawn from the parts of a skeleton (plain shapes tinted in its own
// colours, sized to its body), and its animator states pose those parts: "Idle" breathes, "Run"
// walks, flaps or slithers, "Attack" winds up and strikes at its hit time, "Dead" falls. A skeleton
// that bursts on death comes apart where the pose holds it.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonPose.h"
#include "platform/core/Math.h"

namespace platform {
class World;
}

namespace MonsterLooks {

// The shapes parts are drawn with (registered white; parts tint them).
inline constexpr const char* kBox = "Enemy/part/box";
inline constexpr const char* kRound = "Enemy/part/round";
inline constexpr const char* kCircle = "Enemy/part/circle";
inline constexpr const char* kDiamond = "Enemy/part/diamond";

// The name of the child object that carries the skeleton.
inline constexpr const char* kSkeletonObject = "Skeleton";

struct Palette {
    platform::Color main;
    platform::Color dark;
    platform::Color accent;
};

struct Look {
    std::shared_ptr<platform::SkeletonData> skeleton;
    std::vector<platform::SkeletonPoseKey> idle, run, attack, dead;
    // Optional: a first state the monster grows in before it idles.
    std::vector<platform::SkeletonPoseKey> grow;
};

// The body plans, sized to the body (width, height) and centred on it.
Look Biped(platform::Vec2 size, const Palette& palette, bool armsForward, bool legless = false);
Look Quadruped(platform::Vec2 size, const Palette& palette, bool spiny = false);
Look Serpent(platform::Vec2 size, const Palette& palette);
Look Spider(platform::Vec2 size, const Palette& palette);
Look Flower(platform::Vec2 size, const Palette& palette);
Look Bird(platform::Vec2 size, const Palette& palette);
Look Bee(platform::Vec2 size, const Palette& palette);
Look Mushroom(platform::Vec2 size, const Palette& palette);

struct Clips {
    float attackLength = 0.8f;
    // Normalised time of the OnAttack event.
    float attackHit = 0.5f;
    // The attack clip plays over and over while its state lasts (a bite that runs until aborted).
    bool attackLoops = false;
    float runLength = 0.6f;
    // Events of the run clip (a gated walk's StartMove and EndMove), at normalised times.
    std::vector<std::pair<float, std::string>> runEvents{};
    float growLength = 1.5f;
};

// The monster's controller: the fixed triggers, its four states (and "Grow" when the look has
// one) posing the skeleton under kSkeletonObject, the attack's OnAttack event, and a return to
// "Idle" once a single attack has played. "Attack" may restart itself.
std::shared_ptr<const platform::AnimatorController> Controller(const Look& look, const Clips& clips);

// Registers the part shapes in the world's sprites.
void RegisterSprites(platform::World& world);

}  // namespace MonsterLooks
