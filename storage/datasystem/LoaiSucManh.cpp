/*
 * Lower-cases the text once, then compares whole words: "MAGIC" gives Magic, while "magical" or an
 * empty text gives Null.
 */
#include "storage/datasystem/LoaiSucManh.h"

#include "platform/core/AsciiCase.h"

namespace DataSystem {

LoaiSucManh LoaiSucManhExtension::FromString(std::string_view loaiSucManh) {
    std::string lower = platform::ToLowerAscii(loaiSucManh);
    if (lower == "physic") return LoaiSucManh::Physic;
    if (lower == "magic") return LoaiSucManh::Magic;
    return LoaiSucManh::Null;
}

}  // namespace DataSystem
