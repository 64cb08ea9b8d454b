/*
 * Keeps a list of points and draws them as one open strip, converted to screen pixels at draw
 * time. Indices outside the list are ignored on writing and read as a default Vec3.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::Draw(DrawContext& ctx) {
    if (positions_.size() < 2 || color.a <= 0) return;
    float pixels = width * ctx.PixelsPerUnit();
    // Also stops a NaN width.
    if (!(pixels > 0)) return;
    std::vector<Vec2> points;
    points.reserve(positions_.size());
    // Local points pass through the object's transform first, so the line follows it.
    for (const Vec3& p : positions_)
        points.push_back(ctx.WorldToScreen(useWorldSpace ? p : GetTransform().TransformPoint(p)));
    ctx.list.Lines(std::move(points), color, pixels);
}

}  // namespace platform
