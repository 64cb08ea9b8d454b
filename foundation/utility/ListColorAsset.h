#pragma once
// A packaged table of colours picked by index (quality title colours). An index outside the table
// throws std::out_of_range.

#include <vector>

#include "platform/core/Math.h"

struct ListColorAsset {
    std::vector<platform::Color> listColor;
    const platform::Color& Get(int index) const { return listColor.at(static_cast<size_t>(index)); }
};
