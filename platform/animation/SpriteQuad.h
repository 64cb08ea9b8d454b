#pragma once
// One drawable picture in world coordinates: a named sprite (or its placeholder) on a quad whose
// corners run top-left, top-right, bottom-right, bottom-left, tinted by a colour.

#include <string>

#include "platform/core/Math.h"

namespace platform {

struct SpriteQuad {
    std::string sprite;
    Vec2 corners[4];
    Color color;
};

// A quad of `size` centred on `center`, turned by `rotationDegrees` (counter-clockwise).
SpriteQuad MakeSpriteQuad(std::string sprite, Vec2 center, Vec2 size, float rotationDegrees, Color color);

}  // namespace platform
