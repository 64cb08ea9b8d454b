#pragma once
// Numeric bounds of a camera's view: a left, right, top and bottom world coordinate, each with its
// own switch, and a switch for all of them. The CameraController2D on the same object keeps the
// visible rectangle inside the bounds that are on; a view wider (or taller) than two opposite bounds
// is centred between them. The values are plain fields so that code and tweens can move them.
//
// The switches say which bounds their owner wants; horizontalSuspended lets another part of the game
// (the battle camera, while its view is wider than the stage) leave the left and right bounds out for
// a while without touching the switches, so that lifting it restores exactly what the owner set.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class CameraNumericBounds : public Component {
public:
    bool useNumericBoundaries = true;
    bool useLeftBoundary = false;
    bool useRightBoundary = false;
    bool useTopBoundary = false;
    bool useBottomBoundary = false;
    float leftBoundary = -10;
    float rightBoundary = 10;
    float topBoundary = 10;
    float bottomBoundary = -10;
    bool horizontalSuspended = false;

    // The view centre nearest to `centre` that keeps a view of the given half size inside the bounds.
    Vec2 Clamp(Vec2 centre, Vec2 halfSize) const;
};

}  // namespace platform
