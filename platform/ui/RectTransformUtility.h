#pragma once
// Conversions between the screen (pixels, origin at the bottom left, like the pointer) and interface
// rectangles. Screen canvases live in screen pixels, so their "camera" is none (nullptr); a world
// canvas converts through the world's camera.

#include "platform/core/Math.h"

namespace platform {

class Camera;
class RectTransform;

namespace RectTransformUtility {
// The screen point of a world point: itself for screen canvases (no camera), else through the camera.
Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
// The point of the rectangle's plane under a screen point, in the rectangle's local space; false when
// the rectangle is edge-on to the screen.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                        Vec2& local);
// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                        Vec3& world);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera = nullptr);
}  // namespace RectTransformUtility

}  // namespace platform
