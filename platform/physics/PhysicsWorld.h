#pragma once
// The physics of one game world (a world service): the Box2D world, the bodies and colliders, the
// 32 named layers with their collision matrix, the contact and trigger bookkeeping and the queries.
//
// Each physics step: bodies whose transform was moved in code are teleported and shapes whose
// object changed scale, mirroring or offset are rebuilt; Box2D steps; poses are written back to the
// transforms; triggers are found by an overlap pass of their own (so they work between any body
// types); then contacts are dispatched: every enter, then every stay, then every exit.
// Nothing changes the physics world inside a Box2D callback: begin and end only go into a buffer.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2DistanceProxy;
struct b2Transform;

namespace platform {

class Collider2D;
class Component;
class Rigidbody2D;
class World;

// A line of the debug drawing, in world coordinates.
struct PhysicsDebugLine {
    Vec2 a, b;
    Color color;
};

class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& Owner() const { return world_; }
    b2World& Box2D() { return *b2world_; }

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // ---- layers ----
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);
    int NameToLayer(std::string_view name) const;  // -1 when unknown
    bool LayersCollide(int a, int b) const;
    // The matrix is symmetric: setting (a, b) sets (b, a).
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t LayerCollisionMask(int layer) const;

    // ---- stepping ----
    // One physics step of `dt` seconds; the frame loop calls it with the fixed step length.
    void Step(float dt);
    // Brings bodies and shapes up to date with moved transforms and changed components. Queries do
    // this themselves.
    void SyncTransforms();
    uint64_t StepCount() const { return stepCount_; }

    // ---- queries (all include triggers unless a filter says otherwise) ----
    // Overlaps: colliders in creation order.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t mask);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t mask);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t mask);
    std::vector<Collider2D*> OverlapCapsuleAll(Vec2 center, Vec2 size, CapsuleDirection2D direction,
                                               float angleDegrees, uint32_t mask);
    // Fills `results` (unused slots set to nullptr) with the colliders overlapping `collider`, except
    // those of the same body; returns how many were written.
    int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                        std::span<Collider2D*> results);
    // Casts: one hit per collider, nearest first (creation order among equal distances). A ray or
    // shape that starts inside a collider hits it at distance 0.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask);
    std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                            uint32_t mask);
    std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                         float distance, uint32_t mask);
    std::vector<RaycastHit2D> CapsuleCastAll(Vec2 origin, Vec2 size, CapsuleDirection2D capsuleDirection,
                                             float angleDegrees, Vec2 direction, float distance,
                                             uint32_t mask);

    // ---- debug drawing ----
    // Outlines of every collider (solid green, trigger yellow) and, while query recording is on, of
    // the query shapes of the current and the previous frame (overlaps magenta, casts cyan).
    std::vector<PhysicsDebugLine> DebugOutlines(int circleSegments = 20);
    void SetRecordQueries(bool record) { recordQueries_ = record; }
    bool RecordsQueries() const { return recordQueries_; }

    // Registered colliders in creation order.
    std::vector<Collider2D*> Colliders() const;

    // ---- used by the components ----
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    // `notify` false only when the collider is being freed without having been disabled first.
    void RemoveCollider(Collider2D& collider, bool notify = true);
    void ApplyMass(Rigidbody2D& body);

private:
    class ContactBuffer;
    class Filter;
    struct PairKey {
        uint64_t a, b;  // creation indices, a < b
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        PairKey key;
        Collider2D* a;  // the collider with the smaller creation index
        Collider2D* b;
    };
    struct TouchCount {
        Collider2D* a;
        Collider2D* b;
        int count;
        Vec2 approach;  // b's velocity minus a's when the touch began, before Box2D resolved it
    };
    struct RecordedQuery {
        int64_t frame;
        std::vector<PhysicsDebugLine> lines;
    };

    static PairKey KeyOf(const Collider2D& x, const Collider2D& y);
    static Pair MakePair(Collider2D* x, Collider2D* y);

    void SyncBodies();
    void SyncCollider(Collider2D& c);
    Rigidbody2D* ResolveOwner(const Collider2D& c) const;
    void DestroyFixtures(Collider2D& c);
    void RebuildFixtures(Collider2D& c, b2Body& body, const struct Affine2D& affine);
    void PreStep(float dt);
    void PostStep();
    void WriteBack();
    std::vector<Pair> FindTriggerPairs();
    void Dispatch(std::vector<Pair> collisionsNow, std::vector<Pair> triggersNow);
    void GatherContactPoints();
    // Which callback of a pair's components a dispatch calls.
    enum class ContactKind { Enter, Stay, Exit };
    void SendCollision(const Pair& p, ContactKind kind);
    void SendTrigger(const Pair& p, ContactKind kind);
    void Receivers(const Collider2D& c, std::vector<Component*>& out) const;
    void BeginTouch(Collider2D* x, Collider2D* y, Vec2 velocityX, Vec2 velocityY);
    void EndTouch(Collider2D* x, Collider2D* y);

    bool Accepts(const Collider2D& c, uint32_t mask, bool useTriggers) const;
    std::vector<Collider2D*> OverlapShape(const b2DistanceProxy& proxy, const b2Transform& xf, uint32_t mask,
                                          bool useTriggers, const Collider2D* exclude);
    std::vector<RaycastHit2D> CastShape(const b2DistanceProxy& proxy, Vec2 origin, float angleRadians,
                                        Vec2 direction, float distance, uint32_t mask);
    void Record(std::vector<PhysicsDebugLine> lines);

    World& world_;
    std::unique_ptr<ContactBuffer> contacts_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> b2world_;
    int systemId_ = 0;
    uint64_t stepCount_ = 0;

    std::string layerNames_[kLayerCount];
    uint32_t collisionMatrix_[kLayerCount];

    std::vector<Rigidbody2D*> bodies_;    // registration order; null slots compacted at sync
    std::vector<Collider2D*> colliders_;  // registration order; null slots compacted at sync
    bool ownersDirty_ = false;

    std::map<PairKey, TouchCount> touching_;  // solid pairs with their touching Box2D contacts
    std::vector<Pair> collisionPairs_;        // solid pairs as last dispatched
    std::vector<Pair> triggerPairs_;          // trigger pairs as last dispatched
    struct PointOf {
        PairKey key;
        Vec2 point, normal;  // normal from the pair's second collider toward its first
        float separation;
    };
    std::vector<PointOf> contactPoints_;  // of this step's touching pairs, sorted by pair

    bool recordQueries_ = false;
    std::vector<RecordedQuery> recorded_;
};

}  // namespace platform
