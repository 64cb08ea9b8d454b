#pragma once
// The hit feedback, battle camera and door in the developer scene "battle-sandbox": the world canvas
// for the floating numbers, the battle camera's rules on the scene's camera (with horizontal bounds
// 44 units apart: on for the plain view, suspended while a boss widens it), the battle screen's HUD (the
// hero's bar and the red overlays) fed by a stand-in of the hero's hit-point posts on the turret, which is
// held between 10 % and 15 % of its hit points so that the low-health pulse shows, and a slow stone gate at
// the right edge that rises and sinks again and again.

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace SandboxFeedback {

inline constexpr float kGateX = 11;

// The templates and pictures these use (numbers, the gate, the overlays).
void Register(platform::World& world);
void Build(platform::World& world, platform::GameObject& camera, platform::GameObject& turret);

}  // namespace SandboxFeedback
