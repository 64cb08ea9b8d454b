/*
 * Fills and searches a skeleton's definition, and builds and draws sprite quads. Parents must be
 * added before the parts that hang from them, because a parent's name is turned into an index at
 * once; part and parent index then sit at the same position in two lists. Lookups scan in list
 * order, so the first match wins.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/animation/SpriteQuad.h"
#include "platform/render/RenderService.h"

namespace platform {

SkeletonClip& SkeletonClip::AddEvent(float normalizedTime, AnimationEvent event) {
    // NaN and infinities become 0, since a NaN would break the ordering the search below relies
    // on; 1.5 becomes 1.
    float t = std::isfinite(normalizedTime) ? Mathf::Clamp01(normalizedTime) : 0.0f;
    // upper_bound lands behind events of equal time, so events at the same moment keep the order
    // they were added in.
    auto at = std::upper_bound(events_.begin(), events_.end(), t,
                               [](float v, const SkeletonEvent& e) { return v < e.normalizedTime; });
    events_.insert(at, {t, std::move(event)});
    return *this;
}

SkeletonClip& SkeletonClip::AddEvent(float normalizedTime, std::string functionName,
                                     std::string stringParameter, int intParameter, float floatParameter) {
    return AddEvent(normalizedTime, AnimationEvent{std::move(functionName), std::move(stringParameter),
                                                   intParameter, floatParameter});
}

SkeletonPart& SkeletonData::AddPart(SkeletonPart part) {
    int parent = -1;
    if (!part.parent.empty()) {
        parent = FindPart(part.parent);
        if (parent < 0)
            throw std::invalid_argument("Skeleton part '" + part.name + "' hangs from '" + part.parent +
                                        "', which is not an earlier part");
    }
    // A parent's index is below the part's own, so no cycle can form and a forward pass meets
    // parents first.
    parents_.push_back(parent);
    parts_.push_back(std::move(part));
    return parts_.back();
}

SkeletonClip& SkeletonData::AddAnimation(std::string name, float duration) {
    for (auto& c : clips_)
        if (c->Name() == name) {
            c = std::make_unique<SkeletonClip>(std::move(name), duration);
            return *c;
        }
    // Clips live on the heap, so references to them stay valid while the list grows, until a clip
    // of the same name replaces them.
    clips_.push_back(std::make_unique<SkeletonClip>(std::move(name), duration));
    return *clips_.back();
}

int SkeletonData::FindPart(std::string_view name) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::ParentIndex(int part) const {
    return part >= 0 && part < static_cast<int>(parents_.size()) ? parents_[part] : -1;
}

const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
    for (auto& c : clips_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

SpriteQuad MakeSpriteQuad(std::string sprite, Vec2 center, Vec2 size, float rotationDegrees, Color color) {
    float r = rotationDegrees * Mathf::Deg2Rad;
    // Half the width and half the height as turned vectors: size {2, 1} at 90 degrees gives about
    // ax {0, 1} and ay {-0.5, 0}, so the top-left corner lies at center + {-0.5, -1}.
    Vec2 ax{std::cos(r) * size.x * 0.5f, std::sin(r) * size.x * 0.5f};
    Vec2 ay{-std::sin(r) * size.y * 0.5f, std::cos(r) * size.y * 0.5f};
    SpriteQuad q;
    q.sprite = std::move(sprite);
    q.corners[0] = center - ax + ay;
    q.corners[1] = center + ax + ay;
    q.corners[2] = center + ax - ay;
    q.corners[3] = center - ax - ay;
    q.color = color;
    return q;
}

}  // namespace platform

namespace platform {
void DrawSpriteQuads(DrawContext& ctx, const std::vector<SpriteQuad>& quads) {
    for (const SpriteQuad& q : quads) {
        Vec2 c[4];
        for (int i = 0; i < 4; ++i) c[i] = ctx.WorldToScreen(q.corners[i]);
        ctx.list.Quad(c, q.color, q.sprite);
        // The silhouette goes over the tinted quad and fades with it: alpha 0.5 and fill 0.5 give
        // 0.25.
        if (q.fill > 0) ctx.list.SilhouetteQuad(c, q.color.a * q.fill, q.sprite);
    }
}
}  // namespace platform
