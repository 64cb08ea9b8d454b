/*
 * Turns objects to face or aim in a side view and applies changes to an object's direct children.
 * Facing is read from the sign of the right axis's x, and the turning functions write a new right
 * axis or local rotation. The child operations walk a snapshot of handles taken by Children and
 * test each handle before use, so a child destroyed during the walk is skipped.
 */
#include "foundation/motion/TransformExtension.h"

#include <vector>

#include "platform/core/World.h"

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vec2;
using platform::Vec3;

namespace TransformExtension {
namespace {
// The children as they are now: callbacks may reparent or destroy them meanwhile.
std::vector<Ref<GameObject>> Children(const Transform& trans) {
    std::vector<Ref<GameObject>> out;
    for (auto& child : trans.GetGameObject().Children()) out.emplace_back(child.get());
    return out;
}
}  // namespace

// The product is negative only when the offset and the right axis point to opposite sides: a
// target at -3 from an object with right.x 1 gives -3, so it is not faced.
bool IsXLookAt(const Transform& trans, const Transform& target) {
    return (target.Position().x - trans.Position().x) * trans.Right().x >= 0;
}

bool IsXLookAt(const Transform& trans, const GameObject& target) {
    return IsXLookAt(trans, target.GetTransform());
}

void SetXLookAt(Transform& trans, const Transform& target) {
    float dx = target.Position().x - trans.Position().x;
    // Straight above or below: no side to turn to, so the facing stays (an axis of (0, y, 0) would
    // stand the object on its end).
    if (dx == 0) return;
    trans.SetRight(Vec3(dx, trans.Right().y, 0));
}

void SetXLookAt(Transform& trans, const GameObject& target) {
    SetXLookAt(trans, target.GetTransform());
}

void FlipX(Transform& trans) {
    Vec3 right = trans.Right();
    trans.SetRight(Vec3(-right.x, right.y, right.z));
}

// The current right axis, not the direction, picks the branch. The half turn about x mirrors the
// object and reverses up and down, so the angle is negated to make up for it.
void RightLookAt2D(Transform& transform, Vec2 direction) {
    float a = Vec2::SignedAngle(Vec2::Right(), direction);
    if (transform.Right().x < 0)
        transform.SetLocalRotation(platform::Quat::Euler(180, 0, -a));
    else
        transform.SetLocalRotation(platform::Quat::Euler(0, 0, a));
}

void DestroyAllChild(Transform& trans) {
    for (auto& child : Children(trans))
        if (child) child->GetWorld().Destroy(*child);
}

void SetActiveAllChild(Transform& trans, bool value) {
    for (auto& child : Children(trans))
        if (child) child->SetActive(value);
}

// A child that is already gone still uses up one of the number. With 0 or less the break is never
// reached, because done is at least 1 when compared.
void SetActiveChild(Transform& trans, bool value, int number) {
    int done = 0;
    for (auto& child : Children(trans)) {
        if (child) child->SetActive(value);
        if (++done == number) break;
    }
}

void SetLocalScaleAllChild(Transform& trans, Vec3 value) {
    for (auto& child : Children(trans))
        if (child) child->GetTransform().SetLocalScale(value);
}

void Foreach(Transform& transform, const std::function<void(int, Transform&)>& action) {
    int index = 0;
    for (auto& child : Children(transform)) {
        if (child) action(index, child->GetTransform());
        // Advances for a skipped child too, so an index stays the position in the snapshot.
        ++index;
    }
}

}  // namespace TransformExtension
