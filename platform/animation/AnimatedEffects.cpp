/*
 * Moves the skeletons, afterimage trails and particle systems of a world forward in its Animate
 * phase. Effects register into one list per kind; Advance drops the entries whose object is gone,
 * then updates skeletons, trails and particles in that order, running each update through
 * World::Guarded.
 */
#include "platform/animation/AnimatedEffects.h"

#include <algorithm>

#include "platform/animation/ParticleSystem.h"
#include "platform/animation/SkeletonAfterimage.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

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

// Takes null, since an effect may vanish after the list was copied. One whose destruction is
// requested still resolves, but is skipped.
template <class T>
bool Runs(const T* c) {
    return c && c->IsActiveAndEnabled() && !c->DestroyRequested();
}

}  // namespace

AnimatedEffects::AnimatedEffects(World& world) : world_(world) {
    // The callback captures this, so the destructor has to remove the system again.
    systemId_ = world_.AddSystem(FramePhase::Animate, [this] { Advance(); });
}

AnimatedEffects::~AnimatedEffects() {
    world_.RemoveSystem(systemId_);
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
    const GameTime& time = world_.GetTime();
    Prune(skeletons_);
    Prune(trails_);
    Prune(particles_);
    // The loop walks a copy: an update that registers another effect would grow the member list
    // and could invalidate iterators into it.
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

}  // namespace platform
