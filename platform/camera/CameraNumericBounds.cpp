/*
 * Limits the centre of a view so that its edges stay within optional boundaries, each axis on its
 * own.
 */
#include "platform/camera/CameraNumericBounds.h"

namespace platform {
namespace {
float ClampAxis(float c, float half, bool useLow, float low, bool useHigh, float high) {
    // Boundaries closer together than the view cannot hold both edges, so it is centred: 0 to 10
    // with half size 8 gives 5.
    if (useLow && useHigh && high - low < 2 * half) return (low + high) / 2;
    if (useLow && c - half < low) c = low + half;
    if (useHigh && c + half > high) c = high - half;
    return c;
}
}  // namespace

Vec2 CameraNumericBounds::Clamp(Vec2 centre, Vec2 halfSize) const {
    if (!useNumericBoundaries) return centre;
    const bool left = useLeftBoundary && !horizontalSuspended;
    const bool right = useRightBoundary && !horizontalSuspended;
    return {ClampAxis(centre.x, halfSize.x, left, leftBoundary, right, rightBoundary),
            ClampAxis(centre.y, halfSize.y, useBottomBoundary, bottomBoundary, useTopBoundary, topBoundary)};
}

}  // namespace platform
