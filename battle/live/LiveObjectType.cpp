/*
 * Finds the kind for a data text: "Mini Boss" becomes "mini boss" and gives MiniBoss, while
 * "miniboss" equals no entry and throws.
 */
#include "battle/live/LiveObjectType.h"

#include "battle/live/DataText.h"

namespace LiveObjectTypeExtension {

LiveObjectType FromString(std::string_view text) {
    static constexpr std::pair<const char*, LiveObjectType> kTexts[] = {
        {"character", LiveObjectType::Character},
        {"monster", LiveObjectType::Monster},
        {"mini boss", LiveObjectType::MiniBoss},
        {"boss", LiveObjectType::Boss}};
    return FromDataText(text, kTexts, kUnknownMessage);
}

}  // namespace LiveObjectTypeExtension
