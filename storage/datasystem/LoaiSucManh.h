#pragma once
// A character's damage kind, from the text column `loai_suc_manh` of the character table.

#include <string_view>

namespace DataSystem {

enum class LoaiSucManh { Null = -1, Physic = 0, Magic = 1 };

class LoaiSucManhExtension {
public:
    // "physic" gives Physic, "magic" Magic, in any letter case; any other text Null.
    static LoaiSucManh FromString(std::string_view loaiSucManh);
};

}  // namespace DataSystem
