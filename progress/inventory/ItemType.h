#pragma once
// The kinds of items a character owns: the four equipment types and materials. Their texts are the
// values of `trang_bi.loai_trang_bi` and the keys of the item-type weight tables.

#include <optional>
#include <string>
#include <string_view>

enum class ItemType { Null = -1, VuKhi = 0, Ao = 1, Quan = 2, Mu = 3, NguyenLieu = 4 };

class ItemTypeExtension {
public:
    ItemTypeExtension() = delete;

    // "vu_khi", "ao", "quan", "mu", "nguyen_lieu" in any letter case; any other text Null.
    static ItemType FromString(std::string_view text);
    // The text of the type; none for Null.
    static std::optional<std::string> ToString(ItemType itemType);
    // The member's own name ("VuKhi", "Ao", "Quan", "Mu", "NguyenLieu"), which names the inventory
    // package of an equipment type; none for Null.
    static std::optional<std::string> MemberName(ItemType itemType);
    // One of the four equipment types.
    static bool IsTrangBi(ItemType itemType);
};
