#pragma once
// A line through points in the world (a rope, a beam), drawn `width` world units wide in its colour.
// The points are world positions, or positions in the object's local space without useWorldSpace.
// Fewer than two points draw nothing.

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

class LineRenderer : public Renderer {
public:
    float width = 0.05f;
    Color color = Color::White();
    bool useWorldSpace = true;

    // New points are at the origin; a shorter list drops the last ones.
    void SetPositionCount(int count);
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // An index outside the list changes nothing (and reads as the origin).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;

    void Draw(DrawContext& ctx) override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace platform
