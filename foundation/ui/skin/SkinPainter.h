#pragma once
// Paints the interface skin's pictures in code: rounded boxes with gradients and borders, circles,
// stars and a cross, anti-aliased by sampling each pixel 4 x 4 times.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SpriteLibrary.h"

namespace skin::paint {

struct BoxStyle {
    float radius = 16;
    platform::Color top{1, 1, 1, 1};  // the fill's vertical gradient
    platform::Color bottom{1, 1, 1, 1};
    float border = 0;  // width in pixels of the outer border
    platform::Color borderColor{0, 0, 0, 1};
    float highlight = 0;  // a light line just inside the border along the top half
    platform::Color highlightColor{1, 1, 1, 0.35f};
};

// A rounded box filling the picture.
platform::SpritePixels RoundedBox(int width, int height, const BoxStyle& style);
// A disc filling the picture, with the fill's gradient and a border.
platform::SpritePixels Disc(int size, const BoxStyle& style);
// A five-pointed star filling the picture.
platform::SpritePixels Star(int size, platform::Color fill, platform::Color outline, float outlineWidth);
// A disc with a diagonal cross on it (a close button).
platform::SpritePixels CrossDisc(int size, const BoxStyle& disc, platform::Color cross, float crossWidth);
// A vertical gradient.
platform::SpritePixels Gradient(int width, int height, platform::Color top, platform::Color bottom);

}  // namespace skin::paint
