#pragma once
// The template of the first hero, "Character/vuro", built in code: a fighter tagged "Player" on the
// Character layer whose root is the centre of its body, with a dynamic body, its collider and body
// bound, the ground-check point below its feet, three hit boxes in front, the ring of fire, the
// afterimage trail, its figure (VuroLook) and a state machine of the movement, attack and dead states
// with every link between them. The damage receiver and the ground status are always-on nodes.
// The skill nodes of the other skills join this machine as they are built.

#include "platform/core/Math.h"

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace VuroTemplate {

inline constexpr const char* kPath = "Character/vuro";
inline constexpr const char* kSparkPath = "Effect/vuro hit spark";
inline constexpr platform::Vec2 kBody{0.8f, 1.6f};
inline constexpr float kFireRingRadius = 1.4f;

// Sound entries of the hero.
inline constexpr const char* kSoundSlash[3] = {"vuro slash 1", "vuro slash 2", "vuro slash 3"};
inline constexpr const char* kSoundSlashHit = "vuro slash hit";
inline constexpr const char* kSoundFire = "vuro fire ring";
inline constexpr const char* kSoundFireHit = "vuro fire ring hit";

void Build(platform::GameObject& root);
// Registers the template, its spark, the figure's sprites and the hero's sounds.
void Register(platform::World& world);

}  // namespace VuroTemplate
