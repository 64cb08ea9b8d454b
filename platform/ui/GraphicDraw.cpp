/*
 * Classifies the local-to-screen mapping for text and sends rectangles to the draw list as two
 * triangles, mapping each corner separately so that turned and mirrored rectangles need no special
 * case.
 */
#include "platform/ui/GraphicDraw.h"

#include <cmath>

namespace platform {

bool GraphicDraw::Upright() const {
    constexpr float kTolerance = 1e-3f;
    if (std::fabs(axisX.y) > kTolerance || std::fabs(axisY.x) > kTolerance) return false;
    if (axisX.x <= 0 || axisY.y >= 0) return false;
    // The two scales have opposite signs when upright, so equal ones cancel: 2 and -2 sum to 0 and
    // pass, while 2 and -1.5 leave 0.5, above the tolerance of 0.003, and fail.
    return std::fabs(axisX.x + axisY.y) <= kTolerance * std::fabs(axisX.x) + kTolerance;
}

void GraphicDraw::Quad(const Rect& r, Color color, const std::string& sprite, Vec2 uvTopLeft,
                       Vec2 uvBottomRight, bool greyscale) {
    const Vertex v[4] = {{ToScreen({r.XMin(), r.YMax()}), color, uvTopLeft},
                         {ToScreen({r.XMax(), r.YMax()}), color, {uvBottomRight.x, uvTopLeft.y}},
                         {ToScreen({r.XMax(), r.YMin()}), color, uvBottomRight},
                         {ToScreen({r.XMin(), r.YMin()}), color, {uvTopLeft.x, uvBottomRight.y}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    list.Mesh(sprite, v, 4, kIndices, 6, greyscale);
}

}  // namespace platform
