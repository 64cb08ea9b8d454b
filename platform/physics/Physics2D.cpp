/*
 * Forwards the static physics calls to the PhysicsWorld of whichever world is current at the time
 * of the call. A single-result query runs the same full query as its All variant and keeps the
 * front element, so it costs as much and depends on PhysicsWorld returning sorted lists. Nothing
 * is cached here, so a change of the current world takes effect with the next call.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {
// The front of an overlap list is the collider created first, not the closest one. An empty list
// gives nullptr.
template <class T>
T* First(const std::vector<T*>& all) {
    return all.empty() ? nullptr : all.front();
}
// The non-template overload wins for hit lists. A miss comes back as a default-constructed hit, so
// callers must check the hit before using its fields.
RaycastHit2D First(const std::vector<RaycastHit2D>& all) {
    return all.empty() ? RaycastHit2D{} : all.front();
}
}  // namespace

PhysicsWorld& Physics2D::World() {
    // Looked up on each call; a stored reference would go stale once another world becomes
    // current.
    return platform::World::Current().Service<PhysicsWorld>();
}

Vec2 Physics2D::Gravity() {
    return World().Gravity();
}
void Physics2D::SetGravity(Vec2 gravity) {
    World().SetGravity(gravity);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The matrix stores "collide" while this interface speaks of "ignore", hence the negation here
    // and in the getter.
    World().SetLayersCollide(a, b, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // A layer outside 0 to 31 collides with nothing in LayersCollide, so it reads as ignored here.
    return !World().LayersCollide(a, b);
}
void Physics2D::SyncTransforms() {
    // Queries that reach Box2D sync first by themselves; an explicit call serves code that reads
    // bodies or fixtures by other ways.
    World().SyncTransforms();
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask) {
    return First(World().OverlapPointAll(point, mask));
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask) {
    return World().OverlapPointAll(point, mask);
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t mask) {
    return First(World().OverlapCircleAll(center, radius, mask));
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
    return World().OverlapCircleAll(center, radius, mask);
}
Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask) {
    // The angle is passed on in degrees; PhysicsWorld converts it to radians.
    return First(World().OverlapBoxAll(center, size, angle, mask));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t mask) {
    return World().OverlapBoxAll(center, size, angle, mask);
}
Collider2D* Physics2D::OverlapCapsule(Vec2 center, Vec2 size, CapsuleDirection2D direction, float angle,
                                      uint32_t mask) {
    return First(World().OverlapCapsuleAll(center, size, direction, angle, mask));
}
std::vector<Collider2D*> Physics2D::OverlapCapsuleAll(Vec2 center, Vec2 size, CapsuleDirection2D direction,
                                                      float angle, uint32_t mask) {
    return World().OverlapCapsuleAll(center, size, direction, angle, mask);
}
int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results) {
    // Writes into the caller's span instead of allocating a result, so the count returned is cut
    // at the size of the span.
    return World().OverlapCollider(collider, filter, results);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    // The list is ordered by distance, so the front is the nearest hit. A collider that already
    // contains the origin has distance 0 and comes before those further along the ray.
    return First(World().RaycastAll(origin, direction, distance, mask));
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    return World().RaycastAll(origin, direction, distance, mask);
}
RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t mask) {
    return First(World().CircleCastAll(origin, radius, direction, distance, mask));
}
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t mask) {
    return World().CircleCastAll(origin, radius, direction, distance, mask);
}
RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                uint32_t mask) {
    return First(World().BoxCastAll(origin, size, angle, direction, distance, mask));
}
std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, uint32_t mask) {
    return World().BoxCastAll(origin, size, angle, direction, distance, mask);
}
RaycastHit2D Physics2D::CapsuleCast(Vec2 origin, Vec2 size, CapsuleDirection2D capsuleDirection, float angle,
                                    Vec2 direction, float distance, uint32_t mask) {
    return First(World().CapsuleCastAll(origin, size, capsuleDirection, angle, direction, distance, mask));
}
std::vector<RaycastHit2D> Physics2D::CapsuleCastAll(Vec2 origin, Vec2 size,
                                                    CapsuleDirection2D capsuleDirection, float angle,
                                                    Vec2 direction, float distance, uint32_t mask) {
    return World().CapsuleCastAll(origin, size, capsuleDirection, angle, direction, distance, mask);
}

}  // namespace platform
