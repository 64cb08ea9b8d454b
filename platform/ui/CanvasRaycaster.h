#pragma once
// Finds the topmost raycast target of a screen canvas under a screen point: the last graphic in
// drawing order whose rectangle holds the point, among graphics that catch the pointer, are not
// turned away, lie inside every mask above them and under no canvas group that lets the pointer
// through.

#include "platform/core/Math.h"

namespace platform {

class Canvas;
class GameObject;

class CanvasRaycaster {
public:
    static GameObject* Raycast(Canvas& canvas, Vec2 screenPoint);
};

}  // namespace platform
