#pragma once
// Side-view facing and operations on all children. An object faces along its right axis: right
// when the axis points to +x, left when to -x. A target at the same horizontal position as the
// object counts as faced, and turning toward it keeps the current facing.

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace TransformExtension {

bool IsXLookAt(const platform::Transform& trans, const platform::Transform& target);
bool IsXLookAt(const platform::Transform& trans, const platform::GameObject& target);
// Turns the right axis to (target.x - x, right.y, 0).
void SetXLookAt(platform::Transform& trans, const platform::Transform& target);
void SetXLookAt(platform::Transform& trans, const platform::GameObject& target);
// Faces the other way: right axis (-right.x, right.y, right.z).
void FlipX(platform::Transform& trans);
// Aims the right axis along the direction; a left-facing object stays mirrored while aimed.
void RightLookAt2D(platform::Transform& transform, platform::Vec2 direction);

// Every child object goes at the end of the frame (until then they are still counted).
void DestroyAllChild(platform::Transform& trans);
void SetActiveAllChild(platform::Transform& trans, bool value);
// The first `number` children in child order; a number of 0 or less sets every child.
void SetActiveChild(platform::Transform& trans, bool value, int number);
void SetLocalScaleAllChild(platform::Transform& trans, platform::Vec3 value);
void Foreach(platform::Transform& transform, const std::function<void(int, platform::Transform&)>& action);

}  // namespace TransformExtension
