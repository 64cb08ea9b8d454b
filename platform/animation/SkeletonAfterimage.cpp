/*
 * Leaves fading copies of a skeleton's drawn parts behind it. Advance ages and drops old copies,
 * then takes a new one through Capture when the interval has passed; AppendDrawQuads tints and
 * fades what is left. The copies hold finished quads, so later movement of the skeleton does not
 * touch them.
 */
#include "platform/animation/SkeletonAfterimage.h"

#include <algorithm>

#include "platform/animation/AnimatedEffects.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void SkeletonAfterimage::OnEnable() {
    Renderer::OnEnable();
    GetWorld().Service<AnimatedEffects>().Register(*this);
}

SkeletonAnimation* SkeletonAfterimage::Skeleton() const {
    if (skeleton_) return skeleton_.Get();
    return GetGameObject().GetComponentInParent<SkeletonAnimation>();
}

void SkeletonAfterimage::SetTrailActive(bool active) {
    if (active && !active_) {
        active_ = true;
        Capture();  // the trail starts where the skeleton is now
        return;
    }
    active_ = active;
}

void SkeletonAfterimage::Capture() {
    // Reset even when no skeleton is found, so the next try also waits a full interval.
    sinceCapture_ = 0;
    SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) return;
    ghosts_.push_back({skeleton->PartQuads(), 0});
}

void SkeletonAfterimage::Advance(float dt) {
    if (!(dt >= 0)) return;
    for (auto& g : ghosts_) g.age += dt;
    ghosts_.erase(
        std::remove_if(ghosts_.begin(), ghosts_.end(), [&](const Ghost& g) { return g.age >= lifetime; }),
        ghosts_.end());
    // Ageing comes before this test, so copies go on fading after the trail is switched off.
    if (!active_) return;
    sinceCapture_ += dt;
    if (sinceCapture_ + 1e-6f >= interval) Capture();
}

void SkeletonAfterimage::AppendDrawQuads(std::vector<SpriteQuad>& out) const {
    for (const Ghost& g : ghosts_) {
        // With a lifetime of 0.3, a copy aged 0.1 keeps two thirds of its tinted alpha.
        float fade = lifetime > 0 ? 1 - g.age / lifetime : 0;
        for (SpriteQuad q : g.quads) {
            q.color = q.color * tint;
            q.color.a *= fade;
            out.push_back(std::move(q));
        }
    }
}

}  // namespace platform

namespace platform {
void SkeletonAfterimage::Draw(DrawContext& ctx) {
    DrawQuadsOf(ctx, *this);
}
}  // namespace platform
