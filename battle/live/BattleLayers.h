#pragma once
// The physics layers of a battle and who touches whom. Fighters pass through each other and stand on
// the ground; what the hero side throws or swings lives on CharacterAttack and touches monsters only;
// what monsters throw or swing lives on MonsterAttack and touches the hero side only; areas that react
// to the hero alone (door triggers) live on CharacterSensor and touch the hero's layer only.

namespace platform {
class World;
}

namespace BattleLayers {

inline constexpr int Ground = 8;
inline constexpr int Character = 9;
inline constexpr int Monster = 10;
inline constexpr int CharacterAttack = 11;
inline constexpr int MonsterAttack = 12;
inline constexpr int CharacterSensor = 13;

// Names the layers and sets their collision matrix in the world's physics.
void Apply(platform::World& world);

}  // namespace BattleLayers
