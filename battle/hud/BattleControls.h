#pragma once
// The battle's on-screen controls on a screen canvas of their own: the joystick at the bottom left;
// the "Attack", "Jump" and "Dash" buttons at the bottom right (game-icons pictures: a slash, a winged
// leg, a sprint); above them the four skill slots; and
// the two item slots beside the joystick. The keys and controller buttons of the same actions
// (Attack, Jump, Dash, and the named buttons "Skill 1" to "Skill 4", "Item 1" and "Item 2") work as
// the on-screen ones do. The whole canvas is out of keyboard and controller navigation, so that Enter
// or the south button never presses one of its buttons.

#include "battle/hud/CharacterInputUIManager.h"
#include "battle/hud/JoystickPro.h"
#include "battle/hud/VirtualButtonUI.h"

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace BattleControls {

inline constexpr const char* kCanvasName = "Battle Controls";
inline constexpr int kSortingOrder = 10;

struct Built {
    platform::GameObject* canvas = nullptr;
    JoystickPro* joystick = nullptr;
    VirtualButtonUI* attack = nullptr;
    VirtualButtonUI* jump = nullptr;
    VirtualButtonUI* dash = nullptr;
    CharacterInputUIManager* binder = nullptr;
};

Built Build(platform::World& world);
// Plain shapes of the controls.
void RegisterSprites(platform::World& world);

}  // namespace BattleControls
