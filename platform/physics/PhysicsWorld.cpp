/*
 * Keeps a Box2D world in step with the transforms, rigidbodies and colliders of a platform world
 * and reports contacts to components. A step runs in a fixed order: SyncTransforms pushes
 * transform changes into bodies and fixtures, PreStep prepares velocities, Box2D steps, PostStep
 * and WriteBack carry the result back, and Dispatch compares the pairs touching now with the
 * previous ones to send enter, stay and exit. Bodies and colliders store the transform version
 * they last matched, so unchanged ones are skipped. Removal leaves null slots in the lists, which
 * the next sync clears.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Affine2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ProxyMath.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeList.h"

namespace platform {
namespace {

// The user data is the collider address stored by RebuildFixtures.
Collider2D* ColliderOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

struct Pose2D {
    Vec2 position;
    float angle = 0;  // radians
};

// The body pose of a transform: its planar position and the angle of its rotation once a mirror
// (180 degrees about a vertical or horizontal axis) is taken out; the mirror itself goes into the
// shapes.
Pose2D PoseOf(const Transform& t) {
    Vec3 p = t.Position();
    Quat q = t.Rotation();
    Vec3 right = q * Vec3::Right();
    Vec3 up = q * Vec3::Up();
    // The sign of this determinant tells whether the object's x and y axes are mirrored in the
    // plane.
    float det = right.x * up.y - right.y * up.x;
    // An object turned 180 degrees about the vertical axis has right = (-1, 0) and up = (0, 1), so
    // det is -1 and the angle comes out as 0 instead of 180 degrees.
    float angle = det < 0 ? std::atan2(-right.y, -right.x) : std::atan2(right.y, right.x);
    return {{p.x, p.y}, angle};
}

// Maps the collider object's local plane into the frame of a body at `pose`.
Affine2D AffineInto(const Transform& collider, const Pose2D& pose) {
    Matrix4x4 m = collider.LocalToWorldMatrix();
    // Undoes the body's rotation and position, so only the offset, scale and mirror relative to
    // the body remain. A collider at (5, 2) under a body at (3, 2) turned by 90 degrees gets the
    // offset (0, -2).
    float c = std::cos(-pose.angle), s = std::sin(-pose.angle);
    Affine2D a;
    a.a = c * m.m[0][0] - s * m.m[1][0];
    a.b = c * m.m[0][1] - s * m.m[1][1];
    a.c = s * m.m[0][0] + c * m.m[1][0];
    a.d = s * m.m[0][1] + c * m.m[1][1];
    float dx = m.m[0][3] - pose.position.x, dy = m.m[1][3] - pose.position.y;
    a.tx = c * dx - s * dy;
    a.ty = s * dx + c * dy;
    return a;
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_dynamicBody;
}

// A collider without a rigidbody sits on a static body of its own, so it counts as static.
bool IsStatic(const Collider2D& c) {
    Rigidbody2D* rb = c.AttachedRigidbody();
    return !rb || rb->BodyType() == RigidbodyType2D::Static;
}

// Asked right before each callback, because an earlier callback may have disabled or destroyed the
// receiver.
bool Usable(const Component* c) {
    return c && c->Alive() && !c->DestroyRequested() && c->IsActiveAndEnabled();
}

}  // namespace

// ---------------------------------------------------------------- Box2D callbacks

// Box2D reports touching begins and ends here, during its step or when fixtures are destroyed;
// they only change counters, the callbacks of the game run after the step.
class PhysicsWorld::ContactBuffer : public b2ContactListener {
public:
    explicit ContactBuffer(PhysicsWorld& w) : world_(w) {}
    void BeginContact(b2Contact* c) override {
        // The velocities are read as the touch begins, before the solver responds to this contact;
        // SendCollision needs them for the impact speed.
        b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocity();
        world_.BeginTouch(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), {va.x, va.y},
                          {vb.x, vb.y});
    }
    void EndContact(b2Contact* c) override {
        world_.EndTouch(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()));
    }

private:
    PhysicsWorld& world_;
};

// The 32-layer collision matrix. Triggers never make Box2D contacts: the trigger pass finds them.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& w) : world_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        // Refusing triggers here keeps them out of touching_, so a pair with a trigger gets
        // trigger callbacks only.
        if (!a || !b || a->IsTrigger() || b->IsTrigger()) return false;
        return world_.LayersCollide(a->GetGameObject().Layer(), b->GetGameObject().Layer());
    }

private:
    PhysicsWorld& world_;
};

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      contacts_(std::make_unique<ContactBuffer>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      b2world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    // Box2D stores plain pointers to both objects; the unique_ptr members own them, and the
    // destructor detaches them before the Box2D world goes.
    b2world_->SetContactListener(contacts_.get());
    b2world_->SetContactFilter(filter_.get());
    layerNames_[0] = "Default";
    // All layers collide with each other until SetLayersCollide says otherwise.
    for (auto& row : collisionMatrix_) row = 0xFFFFFFFFu;
    // The callback captures this, so the id is kept for the destructor to remove the system.
    systemId_ =
        world_.AddSystem(FramePhase::PhysicsStep, [this] { Step(world_.GetTime().FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // Comes first so that no step can reach a world being taken apart.
    world_.RemoveSystem(systemId_);
    for (Collider2D* c : colliders_)
        if (c) {
            // Colliders and rigidbodies are not owned here and can outlive this object. Their
            // pointers into Box2D are cleared because all bodies and fixtures go with b2world_.
            c->physics_ = nullptr;
            c->fixtures_.clear();
            c->staticBody_ = nullptr;
            c->owner_ = nullptr;
        }
    for (Rigidbody2D* rb : bodies_)
        if (rb) {
            rb->physics_ = nullptr;
            rb->body_ = nullptr;
        }
    b2world_->SetContactListener(nullptr);
    b2world_->SetContactFilter(nullptr);
    b2world_.reset();
}

Vec2 PhysicsWorld::Gravity() const {
    b2Vec2 g = b2world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    b2world_->SetGravity({g.x, g.y});
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    // The function returns a reference, so a bad layer needs a string that outlives the call.
    static const std::string empty;
    return layer >= 0 && layer < kLayerCount ? layerNames_[layer] : empty;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) layerNames_[layer] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty names; an empty search would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[i] == name) return i;
    return -1;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Also guards the shift below, which is undefined for 32 or more and for negative values.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return collisionMatrix_[a] & (1u << b);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (collide) {
        // Both halves are written because LayersCollide reads only row a. Ignoring layers 2 and 5
        // clears bit 5 in row 2 and bit 2 in row 5.
        collisionMatrix_[a] |= 1u << b;
        collisionMatrix_[b] |= 1u << a;
    } else {
        collisionMatrix_[a] &= ~(1u << b);
        collisionMatrix_[b] &= ~(1u << a);
    }
    // Existing solid contacts must be filtered again.
    for (Collider2D* c : colliders_)
        if (c) c->builtLayer_ = -1;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? collisionMatrix_[layer] : 0;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    // A rigidbody that is already registered, here or in another world, is left alone.
    if (rb.physics_) return;
    rb.physics_ = this;
    Pose2D pose = PoseOf(rb.GetTransform());
    // The body starts from the values kept in the component, including the velocities RemoveBody
    // saved there. Angular velocity is in degrees per second on the component and in radians in
    // Box2D.
    b2BodyDef def;
    def.type = ToBox2D(rb.type_);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.FreezesRotation();
    def.bullet = rb.detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb.simulated_;
    rb.body_ = b2world_->CreateBody(&def);
    // Marks the pose as already synced, so the next SyncBodies does not push it again.
    rb.syncedVersion_ = rb.GetTransform().Version();
    rb.syncedPosition_ = pose.position;
    rb.syncedAngle_ = pose.angle;
    // A new dynamic body has no mass until its mass data is set: without this, impulses given
    // before its first step (or to a body without colliders) would be lost.
    if (!b2world_->IsLocked())
        ApplyMass(rb);
    else
        rb.massDirty_ = true;
    bodies_.push_back(&rb);
    // Colliders on this object or below it may now belong to this body; the flag makes the next
    // sync look up each owner again.
    ownersDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    // Its colliders lose their fixtures with the body; those still enabled move to a static body of
    // their own at the next sync.
    for (Collider2D* c : colliders_)
        if (c && c->owner_ == &rb) {
            // The pointers are only dropped: DestroyBody below destroys the fixtures themselves.
            c->fixtures_.clear();
            c->owner_ = nullptr;
            c->shapeDirty_ = true;
        }
    if (rb.body_) {
        // Saved before the body goes, so that a rigidbody added again carries on with its old
        // motion.
        b2Vec2 v = rb.body_->GetLinearVelocity();
        rb.velocity_ = {v.x, v.y};
        rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
        b2world_->DestroyBody(rb.body_);
    }
    rb.body_ = nullptr;
    rb.physics_ = nullptr;
    // The slot is set to null, not erased, so positions in the list stay valid until
    // SyncTransforms compacts it.
    std::replace(bodies_.begin(), bodies_.end(), &rb, static_cast<Rigidbody2D*>(nullptr));
    ownersDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.physics_) return;
    c.physics_ = this;
    // Registration builds nothing yet. The dirty flag makes the next sync resolve the owner and
    // create the fixtures.
    c.shapeDirty_ = true;
    c.syncedVersion_ = 0;
    colliders_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool notify) {
    if (c.physics_ != this) return;
    // Its contacts end now, with exit, before the shape goes.
    std::vector<Pair> collisionExits, triggerExits;
    // Moves the pairs of this collider out of the stored list, so the next Dispatch cannot send
    // their exit a second time.
    auto take = [&](std::vector<Pair>& from, std::vector<Pair>& to) {
        for (auto it = from.begin(); it != from.end();) {
            if (it->a == &c || it->b == &c) {
                to.push_back(*it);
                it = from.erase(it);
            } else {
                ++it;
            }
        }
    };
    // Only pairs that Dispatch has already taken up are here; a touch that began but was not
    // dispatched ends without an exit.
    take(collisionPairs_, collisionExits);
    take(triggerPairs_, triggerExits);
    // Box2D calls EndContact for the touching contacts of destroyed fixtures, which lowers the
    // counts in touching_. The loop after it drops whatever entries still name this collider.
    DestroyFixtures(c);
    for (auto it = touching_.begin(); it != touching_.end();)
        it = (it->second.a == &c || it->second.b == &c) ? touching_.erase(it) : std::next(it);
    // The body has lost a shape, so its centre of mass and inertia must be worked out again.
    if (c.owner_) c.owner_->massDirty_ = true;
    c.owner_ = nullptr;
    // Cleared before the exits go out, so a callback that removes the collider again returns at
    // the first check.
    c.physics_ = nullptr;
    std::replace(colliders_.begin(), colliders_.end(), &c, static_cast<Collider2D*>(nullptr));
    // Without notify the pairs are dropped silently.
    if (!notify) return;
    for (const Pair& p : collisionExits) SendCollision(p, ContactKind::Exit);
    for (const Pair& p : triggerExits) SendTrigger(p, ContactKind::Exit);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    // All fixtures of one collider sit on the same body, so the first one names it.
    if (b2Body* body = c.fixtures_.empty() ? nullptr : c.fixtures_.front()->GetBody())
        for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
    c.fixtures_.clear();
    // Only the collider's own static body is destroyed; the body of a rigidbody is shared and
    // stays.
    if (c.staticBody_) {
        b2world_->DestroyBody(c.staticBody_);
        c.staticBody_ = nullptr;
    }
}

std::vector<Collider2D*> PhysicsWorld::Colliders() const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_)
        if (c) out.push_back(c);
    // colliders_ is in registration order, which differs from creation order once a collider has
    // been removed and added again.
    std::sort(out.begin(), out.end(),
              [](Collider2D* x, Collider2D* y) { return x->CreationIndex() < y->CreationIndex(); });
    return out;
}

// ---------------------------------------------------------------- sync

Rigidbody2D* PhysicsWorld::ResolveOwner(const Collider2D& c) const {
    // Walks from the object itself to the root, so the nearest rigidbody wins. One without a body
    // in this world is passed over, and its colliders go to the next one above or to a static
    // body.
    for (const GameObject* g = &c.GetGameObject(); g; g = g->Parent())
        for (auto* rb : g->GetComponents<Rigidbody2D>())
            if (rb->physics_ == this && rb->body_) return rb;
    return nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Lets Box2D work out centre and inertia from the fixtures, all built with density 1; the
    // result is then scaled to the mass set on the rigidbody.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // A floor for zero, negative or NaN masses, since a dynamic body needs a positive mass.
    float m = rb.mass_ > 1e-6f ? rb.mass_ : 1e-6f;
    b2MassData out;
    out.mass = m;
    if (md.mass > 0) {
        float cc = b2Dot(md.center, md.center);
        // Box2D gives inertia about the body origin, so it is moved to the centre of mass, scaled
        // and moved back. With I = 3, mass 4, cc = 0.25 and a wanted mass of 8: 3 - 1 = 2 at the
        // centre, then 2 * 2 + 8 * 0.25 = 6.
        float inertiaAtCenter = md.I - md.mass * cc;
        out.center = md.center;
        out.I = inertiaAtCenter * (m / md.mass) + m * cc;
    } else {
        // Without shapes the mass sits at the origin with no inertia: impulses move the body, but
        // torque does not turn it.
        out.center.SetZero();
        out.I = 0;
    }
    body->SetMassData(&out);
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb || !rb->body_) continue;
        Transform& t = rb->GetTransform();
        if (t.Version() == rb->syncedVersion_) continue;
        Pose2D pose = PoseOf(t);
        rb->syncedVersion_ = t.Version();
        // The version also changes for things that leave the planar pose alone, such as depth.
        // Returning here avoids waking a resting body for those.
        if (pose.position == rb->syncedPosition_ && pose.angle == rb->syncedAngle_) continue;
        rb->body_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
        // Moving a sleeping body does not wake it, and it would hang at its new place.
        rb->body_->SetAwake(true);
        rb->syncedPosition_ = pose.position;
        rb->syncedAngle_ = pose.angle;
    }
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Transform& t = c.GetTransform();
    int layer = c.GetGameObject().Layer();
    // Ownership, shape and transform are the three reasons to look closer; the layer is handled on
    // its own at the end.
    if (ownersDirty_ || c.shapeDirty_ || c.syncedVersion_ != t.Version()) {
        Rigidbody2D* owner = ResolveOwner(c);
        if (owner != c.owner_) {
            // The old fixtures must go before the owner changes. The former body then needs new
            // mass data, and the shape is rebuilt on the new one.
            DestroyFixtures(c);
            if (c.owner_) c.owner_->massDirty_ = true;
            c.owner_ = owner;
            c.shapeDirty_ = true;
        }
        b2Body* body;
        Pose2D pose;
        if (owner) {
            body = owner->body_;
            // The pose last given to the body is the frame its fixtures live in. SyncBodies must
            // have run first, or the offset would be measured from an old pose.
            pose = {owner->syncedPosition_, owner->syncedAngle_};
        } else {
            pose = PoseOf(t);
            if (!c.staticBody_) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position.Set(pose.position.x, pose.position.y);
                def.angle = pose.angle;
                c.staticBody_ = b2world_->CreateBody(&def);
            } else {
                // Compared first, because SetTransform updates the broad phase even when nothing
                // has moved.
                b2Vec2 at = c.staticBody_->GetPosition();
                if (at.x != pose.position.x || at.y != pose.position.y ||
                    c.staticBody_->GetAngle() != pose.angle)
                    c.staticBody_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
            }
            body = c.staticBody_;
        }
        Affine2D affine = AffineInto(t, pose);
        // A collider that moves along with its body keeps the same relative placement, so its
        // fixtures and contacts stay. Only a real change relative to the body costs a rebuild.
        if (c.shapeDirty_ || !affine.NearlyEquals(c.builtAffine_)) {
            RebuildFixtures(c, *body, affine);
            if (owner) owner->massDirty_ = true;
        }
        c.syncedVersion_ = t.Version();
    }
    // Not tied to the transform version: SetLayersCollide resets builtLayer_ to -1 without
    // touching any transform. Refilter makes Box2D ask the filter again about existing contacts.
    if (c.builtLayer_ != layer) {
        for (b2Fixture* f : c.fixtures_) f->Refilter();
        c.builtLayer_ = layer;
    }
}

void PhysicsWorld::RebuildFixtures(Collider2D& c, b2Body& body, const Affine2D& affine) {
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
    c.builtAffine_ = affine;
    c.shapeDirty_ = false;
    // A collider flattened to nothing stays registered but has no fixtures. The dirty flag is
    // already cleared, so it is tried again only after its placement or shape changes.
    if (affine.Degenerate()) return;
    ShapeList shapes;
    c.BuildShapes(affine, shapes);
    for (auto& s : shapes.Shapes()) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so the list may go at the end of this function.
        def.shape = s.get();
        // Gives each shape a weight in proportion to its area; ApplyMass sets the real total.
        def.density = 1;
        def.friction = c.material_.friction;
        def.restitution = c.material_.bounciness;
        def.isSensor = c.isTrigger_;
        // The fixture holds a plain pointer back to the collider, so RemoveCollider must run
        // before the collider is freed.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(body.CreateFixture(&def));
    }
    // New fixtures meet the filter with the current layer, so SyncCollider need not refilter them.
    c.builtLayer_ = c.GetGameObject().Layer();
}

void PhysicsWorld::SyncTransforms() {
    // The loops of a step use these pointers without a null check for colliders, so the empty
    // slots must go first.
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    // Order matters: colliders are placed relative to the body poses set here, and mass comes last
    // because it depends on the rebuilt fixtures.
    SyncBodies();
    for (Collider2D* c : colliders_) SyncCollider(*c);
    // Cleared only after the loop, so that each collider has looked up its owner again.
    ownersDirty_ = false;
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(*rb);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::PreStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) {
            // A disabled or static body cannot carry out a requested move, so the request is
            // dropped instead of waiting.
            rb->hasMove_ = false;
            continue;
        }
        b2Vec2 v = body->GetLinearVelocity();
        if (rb->hasMove_) {
            rb->velocity_ = {v.x, v.y};  // restored after the step
            b2Vec2 p = body->GetPosition();
            // Turns the target into the velocity that reaches it in one step: from x = 2 to x = 3
            // with dt = 0.02 is 50 units per second. Box2D thus sweeps the body there and contacts
            // still act on it.
            v.Set((rb->moveTarget_.x - p.x) / dt, (rb->moveTarget_.y - p.y) / dt);
        }
        // Comes after the move is worked out, so a requested move cannot cross a frozen axis
        // either.
        if (rb->FreezesX()) v.x = 0;
        if (rb->FreezesY()) v.y = 0;
        body->SetLinearVelocity(v);
        // SetLinearVelocity wakes a body only for a nonzero velocity.
        if (rb->hasMove_) body->SetAwake(true);
    }
}

void PhysicsWorld::PostStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        b2Vec2 v = body->GetLinearVelocity();
        if (rb->hasMove_) {
            // Puts back the velocity from before the move; otherwise the body would fly on at the
            // speed used to reach the target.
            v.Set(rb->velocity_.x, rb->velocity_.y);
            rb->hasMove_ = false;
        }
        if (rb->FreezesX() || rb->FreezesY()) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 fixed = p;
            if (rb->FreezesX()) {
                // Contact correction can still shift a frozen body. syncedPosition_ holds the
                // place from before the step, as WriteBack has not run yet.
                fixed.x = rb->syncedPosition_.x;
                v.x = 0;
            }
            if (rb->FreezesY()) {
                fixed.y = rb->syncedPosition_.y;
                v.y = 0;
            }
            if (fixed.x != p.x || fixed.y != p.y) body->SetTransform(fixed, body->GetAngle());
        }
        body->SetLinearVelocity(v);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        // Leaving resting bodies alone keeps their transform version, so later syncs skip them.
        if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y && angle == rb->syncedAngle_)
            continue;
        Transform& t = rb->GetTransform();
        Vec3 old = t.Position();
        // Physics knows only the plane; the depth of the object is kept.
        t.SetPosition({p.x, p.y, old.z});
        // Applies just the change of angle about the depth axis, on top of the present rotation.
        // Setting the angle outright would lose a mirror or tilt.
        if (angle != rb->syncedAngle_)
            t.SetRotation(Quat::AngleAxis((angle - rb->syncedAngle_) * Mathf::Rad2Deg, Vec3::Forward()) *
                          t.Rotation());
        // Recorded after both setters have run, so the next SyncBodies does not take this write
        // for a move by the game.
        rb->syncedPosition_ = {p.x, p.y};
        rb->syncedAngle_ = angle;
        rb->syncedVersion_ = t.Version();
    }
    // The write-back moved each body's colliders with it; their shapes in the body frame stay.
    for (Collider2D* c : colliders_)
        if (c->owner_ && c->owner_->syncedVersion_ == c->owner_->GetTransform().Version())
            c->syncedVersion_ = c->GetTransform().Version();
}

void PhysicsWorld::Step(float dt) {
    // Refuses zero, negative and NaN; PreStep divides by dt.
    if (!(dt > 0)) return;
    SyncTransforms();
    PreStep(dt);
    b2world_->Step(dt, kVelocityIterations, kPositionIterations);
    PostStep();
    WriteBack();
    ++stepCount_;

    // Dispatch merges sorted lists and nothing is sorted here, so touching_ must be walked in key
    // order.
    std::vector<Pair> collisionsNow;
    collisionsNow.reserve(touching_.size());
    for (auto& [key, t] : touching_)
        if (t.count > 0) collisionsNow.push_back({key, t.a, t.b});
    // Trigger pairs are searched at the poses after the step, and before any callback can change
    // the scene.
    Dispatch(std::move(collisionsNow), FindTriggerPairs());
}

// ---------------------------------------------------------------- contacts

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D& x, const Collider2D& y) {
    // The lower creation index goes first, so (7, 3) and (3, 7) give the same key {3, 7}.
    uint64_t a = x.CreationIndex(), b = y.CreationIndex();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

PhysicsWorld::Pair PhysicsWorld::MakePair(Collider2D* x, Collider2D* y) {
    // Orders the pointers like the key; callers rely on a being the collider created first.
    if (y->CreationIndex() < x->CreationIndex()) std::swap(x, y);
    return {{x->CreationIndex(), y->CreationIndex()}, x, y};
}

void PhysicsWorld::BeginTouch(Collider2D* x, Collider2D* y, Vec2 vx, Vec2 vy) {
    if (!x || !y || x == y) return;
    Pair p = MakePair(x, y);
    // Velocity of b relative to a, whichever order Box2D used for the two.
    Vec2 approach = p.a == x ? vy - vx : vx - vy;
    // Does nothing when the pair is already touching, so the approach velocity stays that of the
    // first contact.
    auto [it, inserted] = touching_.try_emplace(p.key, TouchCount{p.a, p.b, 0, approach});
    // Counts fixture contacts, not colliders: when two shapes of one collider rest on another, the
    // count is 2 and the pair ends only when both have lifted.
    ++it->second.count;
}

void PhysicsWorld::EndTouch(Collider2D* x, Collider2D* y) {
    if (!x || !y || x == y) return;
    auto it = touching_.find(KeyOf(*x, *y));
    // The entry can be missing, for example after RemoveCollider dropped it.
    if (it == touching_.end()) return;
    if (--it->second.count <= 0) touching_.erase(it);
}

std::vector<PhysicsWorld::Pair> PhysicsWorld::FindTriggerPairs() {
    std::vector<Pair> found;
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            hits.push_back(f);
            return true;
        }
    } query;
    for (Collider2D* t : colliders_) {
        if (!t->isTrigger_ || t->fixtures_.empty()) continue;
        const int tLayer = t->GetGameObject().Layer();
        const bool tStatic = IsStatic(*t);
        for (b2Fixture* tf : t->fixtures_) {
            // Fixtures of a disabled body have no broad-phase boxes, and GetAABB would fail for
            // them.
            if (!tf->GetBody()->IsEnabled()) continue;
            for (int32 child = 0; child < tf->GetShape()->GetChildCount(); ++child) {
                query.hits.clear();
                b2world_->QueryAABB(&query, tf->GetAABB(child));
                for (b2Fixture* of : query.hits) {
                    Collider2D* o = ColliderOf(of);
                    // Shapes on the same body never trigger each other.
                    if (!o || o == t || of->GetBody() == tf->GetBody()) continue;
                    // Two triggers meet once: from the one created first.
                    if (o->isTrigger_ && o->CreationIndex() < t->CreationIndex()) continue;
                    if (tStatic && IsStatic(*o)) continue;  // level geometry never triggers level geometry
                    if (!LayersCollide(tLayer, o->GetGameObject().Layer())) continue;
                    bool overlap = false;
                    // Stops at the first child that overlaps; one is enough for the pair.
                    for (int32 oc = 0; oc < of->GetShape()->GetChildCount() && !overlap; ++oc)
                        overlap = detail::ProxiesOverlap(
                            detail::FixtureProxy(tf, child), tf->GetBody()->GetTransform(),
                            detail::FixtureProxy(of, oc), of->GetBody()->GetTransform());
                    if (overlap) found.push_back(MakePair(t, o));
                }
            }
        }
    }
    // Compound colliders can find the same pair several times. Sorting makes the repeats
    // neighbours and gives Dispatch the key order it needs.
    std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    found.erase(
        std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        found.end());
    return found;
}

void PhysicsWorld::Dispatch(std::vector<Pair> collisionsNow, std::vector<Pair> triggersNow) {
    struct Diff {
        std::vector<Pair> enter, stay, exit;
    };
    auto diff = [](const std::vector<Pair>& before, const std::vector<Pair>& now) {
        Diff d;
        size_t i = 0, j = 0;
        // Walks two key-sorted lists side by side. With {1,2}, {1,4} before and {1,4}, {2,3} now,
        // {1,2} exits, {1,4} stays and {2,3} enters.
        while (i < before.size() || j < now.size()) {
            if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
                d.exit.push_back(before[i++]);
            } else if (i == before.size() || now[j].key < before[i].key) {
                d.enter.push_back(now[j++]);
            } else {
                d.stay.push_back(now[j++]);
                ++i;
            }
        }
        return d;
    };
    Diff solid = diff(collisionPairs_, collisionsNow);
    // Contact points are copied now because callbacks may destroy fixtures and their contacts.
    // Exits carry no points, so they need no gathering.
    if (!solid.enter.empty() || !solid.stay.empty()) GatherContactPoints();
    Diff trig = diff(triggerPairs_, triggersNow);
    // Stored before any callback runs: a collider removed during one finds its pairs here and
    // sends their exits, and its remaining enter and stay calls are then skipped.
    collisionPairs_ = std::move(collisionsNow);
    triggerPairs_ = std::move(triggersNow);

    for (const Pair& p : solid.enter) SendCollision(p, ContactKind::Enter);
    for (const Pair& p : trig.enter) SendTrigger(p, ContactKind::Enter);
    for (const Pair& p : solid.stay) SendCollision(p, ContactKind::Stay);
    for (const Pair& p : trig.stay) SendTrigger(p, ContactKind::Stay);
    for (const Pair& p : solid.exit) SendCollision(p, ContactKind::Exit);
    for (const Pair& p : trig.exit) SendTrigger(p, ContactKind::Exit);
}

void PhysicsWorld::GatherContactPoints() {
    contactPoints_.clear();
    for (b2Contact* contact = b2world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D keeps contacts for shapes whose boxes overlap, even when the shapes do not touch.
        if (!contact->IsTouching()) continue;
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (!ca || !cb) continue;
        // Box2D's normal points from fixture A to fixture B; ours from the pair's second to its first.
        float sign = ca->CreationIndex() < cb->CreationIndex() ? -1.0f : 1.0f;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        PairKey key = KeyOf(*ca, *cb);
        for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i)
            contactPoints_.push_back({key,
                                      {wm.points[i].x, wm.points[i].y},
                                      {wm.normal.x * sign, wm.normal.y * sign},
                                      wm.separations[i]});
    }
    // SendCollision finds the points of a pair by binary search, so they must be sorted by key;
    // the stable sort keeps the points of each contact in order.
    std::stable_sort(contactPoints_.begin(), contactPoints_.end(),
                     [](const PointOf& x, const PointOf& y) { return x.key < y.key; });
}

void PhysicsWorld::Receivers(const Collider2D& c, std::vector<Component*>& out) const {
    // The caller's buffer is reused, and filling it first lets a callback add components without
    // disturbing the loop over the receivers.
    out.clear();
    for (auto& comp : c.GetGameObject().Components()) out.push_back(comp.get());
    // The object of the owning rigidbody hears about contacts of its child colliders, but not
    // twice when both are the same object.
    if (Rigidbody2D* rb = c.owner_; rb && &rb->GetGameObject() != &c.GetGameObject())
        for (auto& comp : rb->GetGameObject().Components()) out.push_back(comp.get());
}

void PhysicsWorld::SendTrigger(const Pair& p, ContactKind kind) {
    // Enter and stay only while both sides are still registered (a side disabled meanwhile already
    // sent its exit).
    if (kind != ContactKind::Exit && (p.a->physics_ != this || p.b->physics_ != this)) return;
    std::vector<Component*> receivers;
    auto send = [&](Collider2D& self, Collider2D& other) {
        Receivers(self, receivers);
        for (Component* r : receivers) {
            // Tested per receiver, since the callback before may have destroyed the other side.
            if (!Usable(r) || !other.Alive()) continue;
            world_.Guarded(*r, "Trigger callback", [&] {
                if (kind == ContactKind::Enter)
                    r->OnTriggerEnter2D(other);
                else if (kind == ContactKind::Stay)
                    r->OnTriggerStay2D(other);
                else
                    r->OnTriggerExit2D(other);
            });
        }
    };
    // Both sides are told, the collider created first going first.
    send(*p.a, *p.b);
    send(*p.b, *p.a);
}

void PhysicsWorld::SendCollision(const Pair& p, ContactKind kind) {
    if (kind != ContactKind::Exit && (p.a->physics_ != this || p.b->physics_ != this)) return;
    std::vector<ContactPoint2D> points;  // normals from b toward a
    if (kind != ContactKind::Exit) {
        // Only the key of the probe value counts for the search; its other fields are filler.
        auto range = std::equal_range(contactPoints_.begin(), contactPoints_.end(), PointOf{p.key, {}, {}, 0},
                                      [](const PointOf& x, const PointOf& y) { return x.key < y.key; });
        for (auto it = range.first; it != range.second; ++it)
            points.push_back({it->point, it->normal, it->separation});
    }
    auto velocityOf = [](const Collider2D& c) {
        Rigidbody2D* rb = c.AttachedRigidbody();
        return rb ? rb->Velocity() : Vec2{};
    };
    // b relative to a: on enter as the two met, afterwards as they move now.
    Vec2 relative = velocityOf(*p.b) - velocityOf(*p.a);
    // By now the solver has already changed the velocities, so an enter uses the approach recorded
    // when the touch began.
    if (kind == ContactKind::Enter)
        if (auto it = touching_.find(p.key); it != touching_.end()) relative = it->second.approach;
    std::vector<Component*> receivers;
    auto send = [&](Collider2D& self, Collider2D& other, bool flip) {
        Collision2D info;
        info.collider = &other;
        info.otherCollider = &self;
        info.rigidbody = other.AttachedRigidbody();
        info.otherRigidbody = self.AttachedRigidbody();
        // Each side sees the other's velocity relative to itself: with a at rest and b moving at
        // (-3, 0), a is told (-3, 0) and b is told (3, 0).
        info.relativeVelocity = flip ? -relative : relative;
        info.contacts = points;
        // Each receiver gets normals that point from the other collider toward itself, so b's copy
        // is turned round.
        if (flip)
            for (auto& cp : info.contacts) cp.normal = -cp.normal;
        Receivers(self, receivers);
        for (Component* r : receivers) {
            if (!Usable(r) || !other.Alive()) continue;
            world_.Guarded(*r, "Collision callback", [&] {
                if (kind == ContactKind::Enter)
                    r->OnCollisionEnter2D(info);
                else if (kind == ContactKind::Stay)
                    r->OnCollisionStay2D(info);
                else
                    r->OnCollisionExit2D(info);
            });
        }
    };
    send(*p.a, *p.b, false);
    send(*p.b, *p.a, true);
}

// ---------------------------------------------------------------- small pieces of the public types

GameObject* Collision2D::GetGameObject() const {
    // The result is null when no collider is set, so callers must check it.
    return collider ? &collider->GetGameObject() : nullptr;
}
Transform* Collision2D::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}
Rigidbody2D* RaycastHit2D::Rigidbody() const {
    // Null for a miss, and also for a hit on a collider without a rigidbody.
    return collider ? collider->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

}  // namespace platform
