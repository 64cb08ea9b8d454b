/*
 * Splits a skeleton into one child object per part and hands the drawing over to them. The first
 * OnEnable that finds a skeleton with data creates the objects from the current pose; later ones
 * only show them again. OnDisable hides them and gives the drawing back through the skeleton's
 * separated_ flag. Both leave alone the parts that were moved out of the skeleton's hierarchy.
 */
#include "platform/animation/SkeletonRenderSeparator.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

SpriteQuad SkeletonPartRenderer::Quad() const {
    // The quad is built unturned at the origin because the matrix supplies place, turn and scale,
    // including those of parent objects.
    SpriteQuad q = MakeSpriteQuad(sprite, {}, size, 0, color);
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    for (auto& c : q.corners) c = m.MultiplyPoint({c.x, c.y, 0});
    return q;
}

SkeletonAnimation* SkeletonRenderSeparator::Skeleton() const {
    if (skeleton_) return skeleton_.Get();
    return GetGameObject().GetComponent<SkeletonAnimation>();
}

std::vector<SkeletonPartRenderer*> SkeletonRenderSeparator::PartRenderers() const {
    std::vector<SkeletonPartRenderer*> out;
    for (auto& p : parts_)
        if (p) out.push_back(p.Get());
    return out;
}

void SkeletonRenderSeparator::OnEnable() {
    SkeletonAnimation* skeleton = Skeleton();
    // made_ stays false here, so a later enable can still create the parts.
    if (!skeleton || !skeleton->Skeleton()) return;
    GameObject& owner = skeleton->GetGameObject();
    if (!made_) {
        made_ = true;
        const auto& parts = skeleton->Skeleton()->Parts();
        // The parts come apart where the pose holds them.
        const auto posed = skeleton->PosedParts();
        // parts and posed share one order, so index i means the same part in both and is kept as
        // partIndex.
        for (size_t i = 0; i < parts.size(); ++i) {
            const SkeletonPart& part = parts[i];
            const SkeletonAnimation::PosedPart& at = posed[i];
            GameObject* go = GetWorld().CreateGameObject(part.name.empty() ? "part" : part.name, &owner);
            go->SetLayer(owner.Layer());
            go->GetTransform().SetLocalPosition({at.position.x, at.position.y, 0});
            go->GetTransform().SetLocalEulerAngles({0, 0, at.rotation});
            auto* r = go->AddComponent<SkeletonPartRenderer>();
            r->sprite = part.sprite;
            r->size = at.size;
            // The skeleton's tint is multiplied in once, at creation.
            r->color = at.color * skeleton->color;
            r->partIndex = static_cast<int>(i);
            parts_.emplace_back(r);
        }
    }
    // Parts still under the skeleton show again; parts taken away live on by themselves.
    for (auto& p : parts_)
        if (SkeletonPartRenderer* r = p.Get(); r && r->GetGameObject().IsDescendantOf(owner))
            r->GetGameObject().SetActive(true);
    skeleton->separated_ = true;
}

void SkeletonRenderSeparator::OnDisable() {
    SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) return;
    skeleton->separated_ = false;
    for (auto& p : parts_)
        if (SkeletonPartRenderer* r = p.Get();
            r && r->GetGameObject().IsDescendantOf(skeleton->GetGameObject()))
            r->GetGameObject().SetActive(false);
}

}  // namespace platform

namespace platform {
void SkeletonPartRenderer::Draw(DrawContext& ctx) {
    if (color.a <= 0) return;
    SpriteQuad quad = Quad();
    // Quad leaves fill at 0, so the renderer's own phase is put in before drawing.
    quad.fill = FillPhase();
    DrawSpriteQuads(ctx, {quad});
}
}  // namespace platform
