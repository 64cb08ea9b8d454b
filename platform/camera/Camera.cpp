/*
 * Keeps a list of enabled cameras for each world and converts points between world, viewport and
 * pixels. OnEnable and OnDisable maintain the list that Main searches. Screen conversions go
 * through viewport ones, which rest on ViewRect.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/RenderService.h"

namespace platform {
namespace {
struct CameraRegistry {
    std::vector<Ref<Camera>> cameras;
};
}  // namespace

void Camera::OnEnable() {
    GetWorld().Service<CameraRegistry>().cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& list = GetWorld().Service<CameraRegistry>().cameras;
    // References that have gone null are swept out along with this camera.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<Camera>& c) { return !c || c.Get() == this; }),
        list.end());
}

Camera* Camera::Main(World& world) {
    auto* reg = world.TryService<CameraRegistry>();
    if (!reg) return nullptr;
    Camera* best = nullptr;
    for (auto& ref : reg->cameras) {
        Camera* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        // Reached only by cameras without the tag, as a tagged one returns at once whatever its
        // depth. The strict comparison keeps the one enabled first when depths are equal.
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

Camera* Camera::Main() {
    World* w = World::CurrentOrNull();
    return w ? Main(*w) : nullptr;
}

int Camera::PixelWidth() const {
    return static_cast<int>(GetWorld().Service<RenderService>().ScreenSize().x);
}
int Camera::PixelHeight() const {
    return static_cast<int>(GetWorld().Service<RenderService>().ScreenSize().y);
}
float Camera::Aspect() const {
    Vec2 s = GetWorld().Service<RenderService>().ScreenSize();
    return s.y > 0 ? s.x / s.y : 16.0f / 9.0f;
}

Rect Camera::ViewRect() const {
    Vec3 c = GetTransform().Position();
    float h = orthographicSize * 2.0f;
    float w = h * Aspect();
    // Size 5 at an aspect of 2, centred on the origin, gives x -10, y -5, width 20 and height 10.
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
    Rect r = ViewRect();
    // The z result is the distance from the camera's own z, which ViewportToWorldPoint adds back.
    return {(p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z - GetTransform().Position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Rect r = ViewRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, GetTransform().Position().z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    Vec3 v = WorldToViewportPoint(p);
    return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    // A screen without width or height maps to the view's left or bottom edge instead of dividing
    // by zero.
    return ViewportToWorldPoint({w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z});
}

}  // namespace platform
