#pragma once
// The developer scene "battle-sandbox" (--developer --scene battle-sandbox): the battle's pieces at
// work on open ground. The monster spawner is fed the first turn of chapter 0, level 0 from the game
// data (again whenever the turn is cleared, with a boss every second round) and walk at the hero, the
// selected character made by the hero spawner (the save game is logged in and vuro selected when the
// scene starts without the title scene), played with the on-screen controls, the keys or a
// controller, and followed by the camera, which widens its view while the boss lives. A turret at the
// left shoots NormalBullets at the nearest monster (taking turns through physical, magic, critical and
// true damage), and a thorn patch in front of it hurts every monster inside once a second; every
// fighter's hit points float above it, and every hit shows its numbers, the fighter's bar and flash;
// the hero's bar and the red low-health overlays are on the battle screen. A stone gate at the right
// edge rises and sinks slowly. Monsters are the stand-ins of TestMonster.

namespace platform {
class World;
}

namespace BattleSandbox {

inline constexpr const char* kSceneName = "battle-sandbox";
inline constexpr float kDoorLeftX = -8;
inline constexpr float kDoorRightX = 8;

// Registers the scene with its templates (monsters, the bullet, the spawn effects).
void Register(platform::World& world);

}  // namespace BattleSandbox
