#pragma once
// What the hero spawner reads of the player's progress that the progress features do not offer yet:
// the character's battle stats, its default stats plus what its attribute points give. Equipment, the
// VIP share and the stat skills join once the character's stat pipeline exists, which then replaces
// this.

#include <string>

#include "battle/live/LiveAttributes.h"

namespace CharacterProgress {

// Fails with std::runtime_error for a character the game data does not have.
AttributeDictionary GetCharacterAttribute(const std::string& characterID);

}  // namespace CharacterProgress
