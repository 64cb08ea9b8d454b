#pragma once
// Draws a skeleton's parts as separate objects (children of the skeleton's object, one
// SkeletonPartRenderer each), so that they can be given bodies and burst apart, or be drawn apart.
// While the separator is enabled the skeleton no longer draws its parts itself. The part objects are
// made the first time the separator is enabled; a part taken out of the skeleton's hierarchy lives
// on by itself.

#include <vector>

#include "platform/animation/SpriteQuad.h"
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace platform {

class SkeletonAnimation;

class SkeletonPartRenderer : public Renderer {
public:
    std::string sprite;
    Vec2 size{1, 1};
    Color color = Color::White();
    int partIndex = -1;

    // The part where its object is now.
    SpriteQuad Quad() const;
    void Draw(DrawContext& ctx) override;
};

class SkeletonRenderSeparator : public Component {
public:
    // The skeleton on the same object unless set.
    void SetSkeleton(SkeletonAnimation* skeleton) { skeleton_ = skeleton; }
    SkeletonAnimation* Skeleton() const;
    // In the skeleton's part order; parts destroyed meanwhile are left out.
    std::vector<SkeletonPartRenderer*> PartRenderers() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SkeletonAnimation> skeleton_;
    std::vector<Ref<SkeletonPartRenderer>> parts_;
    bool made_ = false;
};

}  // namespace platform
