/*
 * Places the camera once per frame from its targets, bounds and shake. LateUpdate works in a fixed
 * order: the zoom comes first because the view size feeds the look-ahead and the bounds, then the
 * follow, the clamp and finally the shake, which is remembered so that the next frame can subtract
 * it. View, bounds and shake are looked up on the same object at each use, so they can come and
 * go. Main searches a list per world that Awake fills.
 */
#include "platform/camera/CameraController2D.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraNumericBounds.h"
#include "platform/camera/CameraView.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {

constexpr float kFallbackAspect = 16.0f / 9.0f;

struct CameraControllers {
    std::vector<Ref<CameraController2D>> list;
};

float Approach(float current, float goal, float smoothness, float dt) {
    // Written as a negation so that NaN takes this path too; zero must not reach the division.
    if (!(smoothness > 0)) return goal;
    // The decay makes the result independent of the frame rate for a fixed goal: two steps of half
    // the time equal one whole step. With smoothness and dt both 0.15, about 37 % of the distance
    // remains.
    return goal + (current - goal) * std::exp(-dt / smoothness);
}

Vec2 Approach(Vec2 current, Vec2 goal, float smoothness, float dt) {
    return {Approach(current.x, goal.x, smoothness, dt), Approach(current.y, goal.y, smoothness, dt)};
}

}  // namespace

CameraController2D* CameraController2D::Main(World& world) {
    auto* registry = world.TryService<CameraControllers>();
    if (!registry) return nullptr;
    for (auto& ref : registry->list)
        if (CameraController2D* c = ref.Get(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

CameraController2D* CameraController2D::Main() {
    World* w = World::CurrentOrNull();
    return w ? Main(*w) : nullptr;
}

void CameraController2D::Awake() {
    auto& list = GetWorld().Service<CameraControllers>().list;
    // Nothing here takes a controller off the list when it goes away, so dead references are
    // pruned as new ones arrive; Main skips them until then.
    std::erase_if(list, [](const Ref<CameraController2D>& r) { return !r; });
    list.emplace_back(this);
}

CameraView* CameraController2D::View() const {
    return GetGameObject().GetComponent<CameraView>();
}

CameraNumericBounds* CameraController2D::Bounds() const {
    return GetGameObject().GetComponent<CameraNumericBounds>();
}

CameraShake& CameraController2D::Shaker() {
    if (auto* s = GetGameObject().GetComponent<CameraShake>()) return *s;
    return *GetGameObject().AddComponent<CameraShake>();
}

void CameraController2D::AddCameraTarget(Transform* target, float influenceH, float influenceV, Vec2 offset) {
    if (!target) return;
    // A transform added twice counts twice in the average, and RemoveCameraTarget drops both.
    targets_.push_back({target, Mathf::Clamp01(influenceH), Mathf::Clamp01(influenceV), offset});
}

void CameraController2D::RemoveCameraTarget(const Transform* target) {
    std::erase_if(targets_,
                  [target](const Target& t) { return !t.transform || t.transform.Get() == target; });
}

void CameraController2D::RemoveAllCameraTargets() {
    targets_.clear();
}

void CameraController2D::ResetMovement() {
    lookAhead_ = {};
    directionX_ = directionY_ = 0;
    // The next update then only records the target point, so a jump is not read as a burst of
    // speed.
    hasLastTarget_ = false;
}

float CameraController2D::OrthographicSize() const {
    CameraView* v = View();
    return v ? v->OrthographicSize() : ownSize_;
}

Vec2 CameraController2D::VisibleSize() const {
    CameraView* v = View();
    float h = 2.0f * (v ? v->OrthographicSize() : ownSize_);
    float aspect = v ? v->Aspect() : kFallbackAspect;
    return {h * aspect, h};
}

void CameraController2D::ZoomTo(float size, float duration, Ease ease) {
    if (!std::isfinite(size) || size <= 0) return;
    // Starting from the current size lets a new zoom take over smoothly from one still running.
    zoomFrom_ = OrthographicSize();
    zoomTo_ = size;
    zoomElapsed_ = 0;
    zoomDuration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
    zoomEase_ = ease;
    zooming_ = true;
    if (zoomDuration_ == 0) {
        zooming_ = false;
        if (CameraView* v = View())
            v->SetOrthographicSize(size);
        else
            ownSize_ = size;
    }
}

bool CameraController2D::TargetPoint(Vec2& point, bool& hasX, bool& hasY) const {
    float sx = 0, sy = 0, wx = 0, wy = 0;
    for (const auto& t : targets_) {
        Transform* tr = t.transform.Get();
        if (!tr) continue;
        Vec3 p = tr->Position();
        // Each axis sums its own weights. Targets at x 0 with influence 1 and x 10 with influence
        // 0.25 average to 2.5 / 1.25 = 2.
        sx += (p.x + t.offset.x) * t.influenceH;
        sy += (p.y + t.offset.y) * t.influenceV;
        wx += t.influenceH;
        wy += t.influenceV;
    }
    hasX = wx > 0;
    hasY = wy > 0;
    point = {hasX ? sx / wx : 0, hasY ? sy / wy : 0};
    return hasX || hasY;
}

void CameraController2D::LateUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (zooming_) {
        zoomElapsed_ += dt;
        float p = zoomDuration_ > 0 ? Mathf::Clamp01(zoomElapsed_ / zoomDuration_) : 1.0f;
        float size = zoomFrom_ + (zoomTo_ - zoomFrom_) * EaseValue(zoomEase_, p);
        if (CameraView* v = View())
            v->SetOrthographicSize(size);
        else
            ownSize_ = size;
        // The size was set with p at 1 before this, so the zoom ends after its last step has been
        // applied.
        if (p >= 1) zooming_ = false;
    }

    Vec2 half = VisibleSize() * 0.5f;
    Transform& self = GetTransform();
    Vec3 position = self.Position();
    // The position without last frame's shake, so that code that moved the camera is respected.
    Vec2 base = Vec2{position.x, position.y} - lastShake_;

    Vec2 goal;
    bool hasX = false, hasY = false;
    if (TargetPoint(goal, hasX, hasY)) {
        // The first update with targets has no earlier point to compare, and a dt of 0 would
        // divide by zero.
        if (hasLastTarget_ && dt > 0) {
            Vec2 v = (goal - lastTarget_) / dt;
            if (v.x > lookAheadThreshold) directionX_ = 1;
            if (v.x < -lookAheadThreshold) directionX_ = -1;
            if (v.y > lookAheadThreshold) directionY_ = 1;
            if (v.y < -lookAheadThreshold) directionY_ = -1;
        }
        // Stored before the look-ahead is added; otherwise the camera's own lead would be measured
        // as target movement.
        lastTarget_ = goal;
        hasLastTarget_ = true;
        Vec2 lead{
            directionX_ > 0 ? lookAheadRight * half.x : (directionX_ < 0 ? -lookAheadLeft * half.x : 0.0f),
            directionY_ > 0 ? lookAheadTop * half.y : (directionY_ < 0 ? -lookAheadBottom * half.y : 0.0f)};
        lookAhead_ = Approach(lookAhead_, lead, lookAheadSmoothness, dt);
        goal += lookAhead_;
        // An axis without weight has a goal made up of 0 plus look-ahead, so without the hasX test
        // the camera would drift towards the world's origin.
        if (followHorizontal && hasX) base.x = Approach(base.x, goal.x, horizontalSmoothness, dt);
        if (followVertical && hasY) base.y = Approach(base.y, goal.y, verticalSmoothness, dt);
    }
    // Clamped before the shake is added, so a shake near a boundary may briefly show what lies
    // beyond it.
    if (CameraNumericBounds* b = Bounds(); b && b->Enabled()) base = b->Clamp(base, half);
    // Stays zero when the shake is missing or disabled, so the offset subtracted above does not
    // come back.
    Vec2 shake{};
    if (CameraShake* s = GetGameObject().GetComponent<CameraShake>(); s && s->Enabled())
        shake = s->Advance(dt);
    lastShake_ = shake;
    self.SetPosition({base.x + shake.x, base.y + shake.y, position.z});
}

}  // namespace platform
