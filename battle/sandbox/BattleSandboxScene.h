#pragma once
// The developer scene "battle-sandbox" (--developer --scene battle-sandbox): the battle's pieces at
// work on open ground. The monster spawner is fed the first turn of chapter 0, level 0 from the game
// data (again whenever the turn is cleared); a turret stands in for the hero, shooting NormalBullets
// at the nearest monster (taking turns through physical, magic, critical and true damage), and a
// thorn patch in front of it hurts every monster inside once a second; every fighter's hit points
// float above it, and every hit shows its numbers, the monster's bar and flash. The turret stands in
// for the hero on the battle screen too (its bar and the red overlays, held low on purpose); every
// second round brings a boss, for which the battle camera widens the view; a stone gate at the right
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
