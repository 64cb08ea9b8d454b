/*
 * Maps a monster's move text to its MoveType through a table handed to the shared FromDataText
 * lookup.
 */
#include "battle/wave/MoveType.h"

#include "battle/live/DataText.h"

namespace MoveTypeExtension {

MoveType FromString(std::string_view text) {
    // Keys stay lower case because the text is lower-cased before comparison; a MoveType without
    // an entry here cannot come from data.
    static constexpr std::pair<const char*, MoveType> kTexts[] = {{"ground", MoveType::Ground},
                                                                  {"idle", MoveType::Idle},
                                                                  {"fly", MoveType::Fly},
                                                                  {"idle air", MoveType::IdleAir},
                                                                  {"fall", MoveType::Fall}};
    return FromDataText(text, kTexts, kUnknownMessage);
}

}  // namespace MoveTypeExtension
