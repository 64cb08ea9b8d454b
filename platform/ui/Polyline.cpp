/*
 * Converts the points to screen space and submits them as one line command, unless the line would
 * be invisible or too short.
 */
#include "platform/ui/Polyline.h"

namespace platform {

void Polyline::Draw(GraphicDraw& d) {
    Color c = color * d.tint;
    if (points.size() < 2 || c.a <= 0 || thickness <= 0) return;
    std::vector<Vec2> screen;
    screen.reserve(points.size());
    for (Vec2 p : points) screen.push_back(d.ToScreen(p));
    d.list.Lines(std::move(screen), c, thickness * d.PixelsPerUnit(), closed);
}

}  // namespace platform
