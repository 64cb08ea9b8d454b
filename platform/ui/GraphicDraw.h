#pragma once
// What a graphic needs to draw itself in one frame: the mapping of its rectangle's local space onto
// the screen (an affine map: origin and the screen vectors of one local unit along x and y, which
// carries the canvas scale, rotation, turning over and mirroring), the tint that groups and button
// looks add, and the frame's draw list and text and sprite services.

#include <string>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace platform {

class TextEngine;
class SpriteLibrary;
class World;

struct GraphicDraw {
    DrawList& list;
    TextEngine& text;
    SpriteLibrary& sprites;
    World& world;
    Vec2 origin;             // screen pixels (origin top left, y down) of the local point (0, 0)
    Vec2 axisX;              // screen pixels per local unit along local x
    Vec2 axisY;              // screen pixels per local unit along local y (local y grows upwards)
    Color tint{1, 1, 1, 1};  // multiplies the graphic's own colour (canvas groups, button looks)

    Vec2 ToScreen(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // Screen pixels per local unit (text is rendered at this scale).
    float PixelsPerUnit() const { return axisY.Magnitude(); }
    // Neither turned, squashed nor mirrored: text can be drawn as a plain line at its top-left corner.
    bool Upright() const;

    // A rectangle of local space with texture coordinates (top-left and bottom-right of the sprite).
    void Quad(const Rect& local, Color color, const std::string& sprite, Vec2 uvTopLeft = {0, 0},
              Vec2 uvBottomRight = {1, 1}, bool greyscale = false);
};

}  // namespace platform
