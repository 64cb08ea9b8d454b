#pragma once
// A simple particle effect: particles are emitted at a rate and in bursts from a circle around the
// object, fly out within a cone around its up axis, fall by a share of gravity, change size over
// their life and die. Play, stop (emission only, or clearing too), a duration that loops or not, and
// read-back of the live particles. Drawn as small coloured shapes.

#include <string>
#include <vector>

#include "platform/animation/SpriteQuad.h"
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace platform {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        float endSizeMultiplier = 1;  // size at the end of a particle's life, times its start size
        Color startColor = Color::White();
        float gravityModifier = 0;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool worldSpace = false;    // particles stay where they were emitted when the object moves
        bool unscaledTime = false;  // simulate on real time
    };
    struct EmissionModule {
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        float radius = 0;  // particles start anywhere inside this circle
        float angle = 25;  // half-angle of the cone of directions around the object's up axis, degrees
    };
    struct Particle {
        Vec3 position;  // world space
        Vec3 velocity;
        float size = 1;
        float startSize = 1;
        float startLifetime = 1;
        float remainingLifetime = 1;
        Color color;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    std::string sprite;  // empty: a plain square

    // Plays (restarting the cycle when it had stopped); with children, every particle system below
    // the object plays too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float Time() const { return time_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles in emission order, positions in world space.
    std::vector<Particle> GetParticles() const;

    // Advances by `deltaTime` seconds (the animation step calls it with the frame's time).
    void Simulate(float deltaTime);
    void AppendDrawQuads(std::vector<SpriteQuad>& out) const;

protected:
    void OnEnable() override;
    void Draw(DrawContext& ctx) override;

private:
    struct Live {
        Vec3 position;  // world space or object space, by main.worldSpace
        Vec3 velocity;
        float startSize;
        float lifetime;
        float age;
    };
    void EmitOne();
    Particle ToWorld(const Live& p) const;
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);

    std::vector<Live> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;  // in the current cycle
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
};

// A one-off puff of `count` particles thrown out at once, staying in world space where they were
// thrown (a spark, a cloud of dust, a spawn flash).
struct ParticleBurstSettings {
    int count = 10;
    float duration = 0.3f;
    float lifetime = 0.3f;
    float speed = 3;
    float size = 0.15f;
    float endSizeMultiplier = 1;
    Color color = Color::White();
    float radius = 0;   // of the circle the particles start in
    float angle = 180;  // half-angle of their cone about the up axis, degrees
    bool playOnAwake = true;
    std::string sortingLayer = "Effect";
};
// Sets the system up as that burst (no looping, no emission over time).
void SetUpBurst(ParticleSystem& system, const ParticleBurstSettings& settings);

}  // namespace platform
