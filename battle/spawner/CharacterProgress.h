#pragma once
// What the hero spawner reads of the player's progress that the progress features do not offer yet,
// in one place: the character's battle stats (its default stats plus what its attribute points give;
// equipment, the VIP share and the stat skills join once the character's stat pipeline exists) and
// the support items chosen for the level (none until the level choice stores them).

#include <string>
#include <vector>

#include "battle/live/LiveAttributes.h"

namespace CharacterProgress {

// Fails with std::runtime_error for a character the game data does not have.
AttributeDictionary GetCharacterAttribute(const std::string& characterID);
std::vector<std::string> GetListVatPhamChuDongDaChon();
std::vector<std::string> GetListVatPhamBiDongDaChon();

}  // namespace CharacterProgress
