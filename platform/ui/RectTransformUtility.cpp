/*
 * Maps points between the screen and a rectangle by meeting a ray along z with the rectangle's
 * plane. The containment test builds on the local conversion, which builds on the world one, so a
 * failure on an edge-on rectangle passes up through all three and the output point is left
 * unwritten.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/ui/RectTransform.h"

namespace platform::RectTransformUtility {

Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world) {
    if (!camera) return {world.x, world.y};
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                        Vec3& world) {
    // A ray straight into the screen, met with the rectangle's plane.
    Vec3 origin = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
    Vec3 dir{0, 0, 1};
    Vec3 normal = rect.Rotation() * Vec3::Forward();
    float denom = Vec3::Dot(normal, dir);
    if (std::fabs(denom) < 1e-6f) return false;
    // Solves for the point where the ray meets the plane; t may be negative, so a plane behind the
    // origin is met too. Facing along z at z 5 with the origin at z 0, t is 5.
    float t = Vec3::Dot(normal, rect.Position() - origin) / denom;
    world = origin + dir * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                        Vec2& local) {
    Vec3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, w)) return false;
    Vec3 l = rect.InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    Rect r = rect.GetRect();
    // Points exactly on an edge count as inside, on all four sides.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace platform::RectTransformUtility
