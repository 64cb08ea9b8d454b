/*
 * Gives game code a set of static functions to query physics without holding a PhysicsWorld. The
 * shape queries come in pairs: the plain name returns one result, the All name returns the whole
 * sorted list. Masks default to all layers and cast distances to infinity, so the short calls are
 * the broadest ones. The collider pointers handed out are borrowed and must not be deleted by the
 * caller.
 */
#pragma once
// The physics queries and settings of the current world, engine style. Every query includes
// triggers; overlaps return colliders in creation order, casts nearest first.

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

// Only pointers and references to these appear below, so code that uses a returned collider must
// include its header itself.
class Collider2D;
class PhysicsWorld;

class Physics2D {
public:
    // Default length of casts. The queries cut it to 10000 units, so an object further away is not
    // found even with this value.
    static constexpr float kInfinity = Mathf::Infinity;
    // Masks are bits, not layer numbers: passing 5 (binary 101) selects layers 0 and 2, while
    // layer 5 alone is 1 << 5 = 32.
    static constexpr uint32_t kAllLayers = LayerMask::Everything;

    static PhysicsWorld& World();

    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    // Works for both orders of the pair. Passing false as the last argument makes the two layers
    // collide again.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SyncTransforms();

    // With several colliders at the point this returns the one created first; nullptr means none.
    static Collider2D* OverlapPoint(Vec2 point, uint32_t mask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t mask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t mask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t mask = kAllLayers);
    // The size is the full width and height, the angle is in degrees.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  uint32_t mask = kAllLayers);
    static Collider2D* OverlapCapsule(Vec2 center, Vec2 size, CapsuleDirection2D direction, float angle,
                                      uint32_t mask = kAllLayers);
    static std::vector<Collider2D*> OverlapCapsuleAll(Vec2 center, Vec2 size, CapsuleDirection2D direction,
                                                      float angle, uint32_t mask = kAllLayers);
    // Fills the span from the front, sets the unused slots to nullptr and returns how many were
    // written. The collider itself and others on its body are left out.
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results);

    // The direction need not have length 1; a zero direction or a negative distance gives no hit.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                uint32_t mask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                uint32_t mask = kAllLayers);
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                   uint32_t mask = kAllLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = kInfinity, uint32_t mask = kAllLayers);
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                float distance = kInfinity, uint32_t mask = kAllLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = kInfinity, uint32_t mask = kAllLayers);
    static RaycastHit2D CapsuleCast(Vec2 origin, Vec2 size, CapsuleDirection2D capsuleDirection, float angle,
                                    Vec2 direction, float distance = kInfinity, uint32_t mask = kAllLayers);
    static std::vector<RaycastHit2D> CapsuleCastAll(Vec2 origin, Vec2 size,
                                                    CapsuleDirection2D capsuleDirection, float angle,
                                                    Vec2 direction, float distance = kInfinity,
                                                    uint32_t mask = kAllLayers);
};

}  // namespace platform
