#include "platform/animation/AnimatedEffects.h"

#include <algorithm>

#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletonAfterimage.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#if __has_include("platform/render/RenderService.h")
#include "platform/render/RenderService.h"
#define THORNVALE_HAS_RENDERER 1
#endif

namespace platform {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (auto& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

template <class T>
bool Runs(const T* c) {
    return c && c->IsActiveAndEnabled() && !c->DestroyRequested();
}

}  // namespace

AnimatedEffects::AnimatedEffects(World& world) : world_(world) {
    systemId_ = world_.AddSystem(FramePhase::Animate, [this] { Advance(); });
#ifdef THORNVALE_HAS_RENDERER
    // Drawn just after the world's sprites.
    drawSource_ =
        world_.Service<RenderService>().AddDrawSource(DrawOrder::World + 1, [this](DrawContext& ctx) {
            for (const SpriteQuad& q : DrawQuads()) {
                Vec2 c[4];
                for (int i = 0; i < 4; ++i) c[i] = ctx.WorldToScreen(q.corners[i]);
                ctx.list.Quad(c, q.color, q.sprite);
            }
        });
#endif
}

AnimatedEffects::~AnimatedEffects() {
    world_.RemoveSystem(systemId_);
#ifdef THORNVALE_HAS_RENDERER
    if (auto* render = world_.TryService<RenderService>()) render->RemoveDrawSource(drawSource_);
#endif
}

void AnimatedEffects::Register(SkeletonAnimation& s) {
    AddOnce(skeletons_, s);
}
void AnimatedEffects::Register(SkeletonAfterimage& t) {
    AddOnce(trails_, t);
}
void AnimatedEffects::Register(ParticleSystem& p) {
    AddOnce(particles_, p);
}

void AnimatedEffects::Advance() {
    const GameTime& time = world_.time();
    Prune(skeletons_);
    Prune(trails_);
    Prune(particles_);
    auto skeletons = skeletons_;
    for (auto& r : skeletons)
        if (SkeletonAnimation* s = r.Get(); Runs(s))
            world_.Guarded(*s, "Skeleton animation",
                           [&] { s->Update(s->unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()); });
    auto trails = trails_;
    for (auto& r : trails)
        if (SkeletonAfterimage* t = r.Get(); Runs(t))
            world_.Guarded(*t, "Afterimage trail", [&] { t->Advance(time.DeltaTime()); });
    auto particles = particles_;
    for (auto& r : particles)
        if (ParticleSystem* p = r.Get(); Runs(p))
            world_.Guarded(*p, "Particle system", [&] {
                p->Simulate(p->main.unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
            });
}

std::vector<SpriteQuad> AnimatedEffects::DrawQuads() const {
    std::vector<SpriteQuad> out;
    for (auto& r : trails_)
        if (SkeletonAfterimage* t = r.Get(); Runs(t)) t->AppendDrawQuads(out);
    for (auto& r : skeletons_) {
        SkeletonAnimation* s = r.Get();
        if (!Runs(s)) continue;
        s->AppendDrawQuads(out);
    }
    // Separate parts are drawn wherever they are now, also once taken out of their skeleton.
    for (SkeletonPartRenderer* part : world_.FindObjectsOfType<SkeletonPartRenderer>())
        if (Runs(part) && part->color.a > 0) out.push_back(part->Quad());
    for (auto& r : particles_)
        if (ParticleSystem* p = r.Get(); Runs(p)) p->AppendDrawQuads(out);
    return out;
}

}  // namespace platform
