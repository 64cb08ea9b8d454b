#pragma once
// Draws one canvas's tree into the frame's draw list: walks the objects in child order, combines
// canvas-group alpha, clips to rectangular masks (skipping graphics wholly outside the clip), leaves
// out graphics turned away from the viewer, and hands each graphic the mapping of its rectangle
// onto the screen.

namespace platform {

class Canvas;
struct DrawContext;

class CanvasDrawer {
public:
    static void Draw(Canvas& canvas, DrawContext& ctx);
};

}  // namespace platform
