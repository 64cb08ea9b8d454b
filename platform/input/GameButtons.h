#pragma once
// The named buttons of the battle's controls beyond the hero's own "Attack", "Dash" and "Jump": the
// four skill slots, the two item slots and pause, each bound to keys and game-controller buttons.
//
//   button     keys     controller
//   "Skill 1"  U        north (Y)
//   "Skill 2"  I        left shoulder
//   "Skill 3"  O        right shoulder
//   "Skill 4"  P        back (select)
//   "Item 1"   1        d-pad up
//   "Item 2"   2        d-pad down
//   "Pause"    Escape   start

#include "platform/input/Input.h"

namespace platform::GameButtons {

inline constexpr const char* kSkill[4] = {"Skill 1", "Skill 2", "Skill 3", "Skill 4"};
inline constexpr const char* kItem[2] = {"Item 1", "Item 2"};
inline constexpr const char* kPause = "Pause";

// Binds every button above (the input does so when it is made).
void Bind(Input& input);

}  // namespace platform::GameButtons
