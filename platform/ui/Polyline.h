#pragma once
// A line through points of its rectangle's local space (the pivot at the origin: a line that shares
// its parent's anchors and position with a row of buttons can take their anchored positions as
// points), drawn with a thickness in canvas units.

#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

class Polyline : public Graphic {
public:
    std::vector<Vec2> points;
    float thickness = 4;
    bool closed = false;

    Polyline() { raycastTarget = false; }
    void Draw(GraphicDraw& d) override;
    bool HitTest(Vec2) const override { return false; }
};

}  // namespace platform
