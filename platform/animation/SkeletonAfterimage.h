#pragma once
// An afterimage trail behind a skeleton: while it is on, a copy of the skeleton's parts is taken
// every `interval` seconds and fades out over `lifetime`. Switching it off lets the copies fade.

#include <vector>

#include "platform/animation/SpriteQuad.h"
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace platform {

class SkeletonAnimation;

class SkeletonAfterimage : public Renderer {
public:
    float interval = 0.05f;
    float lifetime = 0.3f;
    Color tint{1, 1, 1, 0.5f};

    void SetSkeleton(SkeletonAnimation* skeleton) { skeleton_ = skeleton; }
    void SetTrailActive(bool active);
    bool TrailActive() const { return active_; }

    struct Ghost {
        std::vector<SpriteQuad> quads;
        float age = 0;
    };
    const std::vector<Ghost>& Ghosts() const { return ghosts_; }
    // The copies, faded by their age.
    void AppendDrawQuads(std::vector<SpriteQuad>& out) const;

    // Ages the copies and takes new ones (the animation step calls it with the frame's time).
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void Draw(DrawContext& ctx) override;

private:
    SkeletonAnimation* Skeleton() const;
    void Capture();

    Ref<SkeletonAnimation> skeleton_;
    std::vector<Ghost> ghosts_;
    bool active_ = false;
    float sinceCapture_ = 0;
};

}  // namespace platform
