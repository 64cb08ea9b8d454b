#pragma once
// A packaged table of pictures picked by index (quality frames). An index outside the table throws
// std::out_of_range.

#include <string>
#include <vector>

struct ListSpriteAsset {
    std::vector<std::string> listSprite;  // sprite names
    const std::string& Get(int index) const { return listSprite.at(static_cast<size_t>(index)); }
};
