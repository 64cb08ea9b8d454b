#pragma once
// One drawable picture in world coordinates: a named sprite (or its placeholder) on a quad whose
// corners run top-left, top-right, bottom-right, bottom-left, tinted by a colour and blended toward
// its white silhouette by `fill` (0 to 1, the drawing renderer's "_FillPhase").

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct SpriteQuad {
    std::string sprite;
    Vec2 corners[4];
    Color color;
    float fill = 0;
};

// A quad of `size` centred on `center`, turned by `rotationDegrees` (counter-clockwise).
SpriteQuad MakeSpriteQuad(std::string sprite, Vec2 center, Vec2 size, float rotationDegrees, Color color);

struct DrawContext;
// Appends world-space quads to a frame's draw list.
void DrawSpriteQuads(DrawContext& ctx, const std::vector<SpriteQuad>& quads);
// Draws what a skeleton, trail or particle system appends with its AppendDrawQuads.
template <class Source>
void DrawQuadsOf(DrawContext& ctx, const Source& source) {
    std::vector<SpriteQuad> quads;
    source.AppendDrawQuads(quads);
    DrawSpriteQuads(ctx, quads);
}

}  // namespace platform
