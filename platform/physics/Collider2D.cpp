/*
 * Keeps a collider's settings and registers it with the PhysicsWorld when enabled. Shape edits
 * only raise a dirty flag, while material values go straight to the existing fixtures. Bounds and
 * OverlapPoint ask for a transform sync first, then read those fixtures.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {
// Shared by all worlds, so an index is unique across them.
std::atomic<uint64_t> g_nextCollider{1};
}

Collider2D::Collider2D() : creationIndex_(g_nextCollider++) {}

Collider2D::~Collider2D() {
    if (physics_) physics_->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    GetWorld().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged value must not cause a rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    material_ = material;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
}

Rect Collider2D::Bounds() const {
    if (physics_) physics_->SyncTransforms();
    bool any = false;
    b2AABB box;
    for (b2Fixture* f : fixtures_)
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
            // The first box is copied because b2AABB starts uninitialised, so combining with it
            // would read garbage.
            if (!any)
                box = a;
            else
                box.Combine(a);
            any = true;
        }
    if (!any) return {};
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (physics_) physics_->SyncTransforms();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

}  // namespace platform
