/*
 * Emits, moves, ages and draws simple particles held in one vector, stored in world or object
 * space by main.worldSpace. Play resets the cycle (delay, time, bursts, fractional carry), and
 * Simulate then moves the old particles before emitting new ones through Emit and EmitOne. ToWorld
 * turns the stored form into the world-space one, both for callers that read particles back and
 * for drawing.
 */
#include "platform/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatedEffects.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    GetWorld().Service<AnimatedEffects>().Register(*this);
    // playing_ stays set while a finished system's last particles die, and Play would restart such
    // a system, so the test leaves it alone when it is enabled again.
    if (main.playOnAwake && !playing_) Play(false);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        if (ps.playing_ && ps.emitting_) return;
        ps.playing_ = ps.emitting_ = true;
        ps.time_ = 0;
        ps.delayLeft_ = std::max(0.0f, ps.main.startDelay);
        ps.emitCarry_ = 0;
        ps.nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [&](ParticleSystem& ps) {
        ps.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
        // Particles that were not cleared stay in the list, and Simulate still moves and ages
        // them, so IsAlive can be true while IsPlaying is false.
        ps.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a particle is dropped, not put off: the caller has already taken it out of
    // emitCarry_.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Random& rng = GetWorld().GetRandom();
    float a = rng.Range(0.0f, 2 * Mathf::PI);
    // The square root spreads points evenly over the circle's area: a random 0.25 gives half the
    // radius, and that inner circle holds a quarter of the area.
    float r = shape.radius * std::sqrt(rng.Value());
    Vec3 local{std::cos(a) * r, std::sin(a) * r, 0};
    float spread = rng.Range(-shape.angle, shape.angle) * Mathf::Deg2Rad;
    Vec3 dirLocal{-std::sin(spread), std::cos(spread), 0};
    Live p;
    p.startSize = main.startSize;
    // The floor keeps ToWorld's division of age by lifetime away from zero.
    p.lifetime = std::max(1e-4f, main.startLifetime);
    p.age = 0;
    if (main.worldSpace) {
        p.position = GetTransform().TransformPoint(local);
        p.velocity = GetTransform().TransformDirection(dirLocal) * main.startSpeed;
    } else {
        p.position = local;
        p.velocity = dirLocal * main.startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    // Particles already out move and age first, so new ones start at their emission point.
    Vec3 gravity{0, -kGravity * main.gravityModifier, 0};
    // Object-space particles need world down expressed in the object's axes, or gravity would turn
    // with the object.
    if (!main.worldSpace) gravity = GetTransform().InverseTransformDirection(gravity);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Live& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) {
        if (playing_ && particles_.empty()) playing_ = false;
        return;
    }
    float left = dt;
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, left);
        delayLeft_ -= used;
        left -= used;
        if (left <= 0) return;
    }
    // With a duration of zero each step below would be zero and the loop would never use up the
    // time left.
    const float duration = std::max(1e-3f, main.duration);
    while (left > 0 && emitting_) {
        // A step stops at the end of the cycle: with duration 1, time_ 0.9 and 0.25 left, it takes
        // 0.1, starts a new cycle and then takes 0.15.
        float step = std::min(left, duration - time_);
        float end = time_ + step;
        // The walk stops at the first burst still to come, so bursts belong in rising order of
        // time; an early one listed after a late one fires with the late one.
        for (; nextBurst_ < emission.bursts.size(); ++nextBurst_) {
            const ParticleBurst& b = emission.bursts[nextBurst_];
            if (b.time > end) break;
            Emit(b.count);
        }
        // Fractions carry over between frames: at 10 a second and steps of 0.016 each adds 0.16,
        // so the seventh reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += std::max(0.0f, emission.rateOverTime) * step;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        time_ = end;
        left -= step;
        if (time_ >= duration - 1e-6f) {
            if (main.loop) {
                time_ = 0;
                nextBurst_ = 0;
            } else {
                emitting_ = false;  // the system stays playing until its last particle dies
            }
        }
    }
}

ParticleSystem::Particle ParticleSystem::ToWorld(const Live& p) const {
    Particle out;
    float life = p.age / p.lifetime;
    out.position = main.worldSpace ? p.position : GetTransform().TransformPoint(p.position);
    out.velocity = main.worldSpace ? p.velocity : GetTransform().TransformDirection(p.velocity);
    out.startSize = p.startSize;
    out.size = p.startSize * Mathf::Lerp(1.0f, main.endSizeMultiplier, life);
    out.startLifetime = p.lifetime;
    out.remainingLifetime = p.lifetime - p.age;
    // Colour and end size are read from main now, so changing them alters particles already out;
    // start size and lifetime were fixed at emission.
    out.color = main.startColor;
    return out;
}

std::vector<ParticleSystem::Particle> ParticleSystem::GetParticles() const {
    std::vector<Particle> out;
    out.reserve(particles_.size());
    for (const Live& p : particles_) out.push_back(ToWorld(p));
    return out;
}

void ParticleSystem::AppendDrawQuads(std::vector<SpriteQuad>& out) const {
    for (const Live& p : particles_) {
        Particle w = ToWorld(p);
        if (w.size <= 0 || w.color.a <= 0) continue;
        out.push_back(MakeSpriteQuad(sprite, {w.position.x, w.position.y}, {w.size, w.size}, 0, w.color));
    }
}

}  // namespace platform

namespace platform {
void ParticleSystem::Draw(DrawContext& ctx) {
    DrawQuadsOf(ctx, *this);
}
}  // namespace platform
