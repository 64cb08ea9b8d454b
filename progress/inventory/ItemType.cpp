/*
 * Converts item types to and from text through one table, which is scanned by text in one
 * direction and by type in the other. Whether a type is equipment is decided apart from that
 * table.
 */
#include "progress/inventory/ItemType.h"

#include "platform/core/AsciiCase.h"

namespace {

struct Names {
    ItemType type;
    const char* text;
    const char* member;
};

// The second column must be lower case, because FromString lowers its input before comparing. Null
// has no entry, so lookups for it come back empty.
constexpr Names kNames[] = {{ItemType::VuKhi, "vu_khi", "VuKhi"},
                            {ItemType::Ao, "ao", "Ao"},
                            {ItemType::Quan, "quan", "Quan"},
                            {ItemType::Mu, "mu", "Mu"},
                            {ItemType::NguyenLieu, "nguyen_lieu", "NguyenLieu"}};

const Names* Find(ItemType itemType) {
    for (const Names& names : kNames)
        if (names.type == itemType) return &names;
    return nullptr;
}

}  // namespace

ItemType ItemTypeExtension::FromString(std::string_view text) {
    std::string lower = platform::ToLowerAscii(text);
    for (const Names& names : kNames)
        if (lower == names.text) return names.type;
    return ItemType::Null;
}

std::optional<std::string> ItemTypeExtension::ToString(ItemType itemType) {
    const Names* names = Find(itemType);
    return names ? std::optional<std::string>(names->text) : std::nullopt;
}

std::optional<std::string> ItemTypeExtension::MemberName(ItemType itemType) {
    const Names* names = Find(itemType);
    return names ? std::optional<std::string>(names->member) : std::nullopt;
}

// A type added here also needs an entry in kNames, since GetPackageTrangBi dereferences its member
// name unchecked.
bool ItemTypeExtension::IsTrangBi(ItemType itemType) {
    return itemType == ItemType::VuKhi || itemType == ItemType::Ao || itemType == ItemType::Quan ||
           itemType == ItemType::Mu;
}
