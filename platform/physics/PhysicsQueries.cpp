// The queries of PhysicsWorld and its debug outlines.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ProxyMath.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

using detail::FixtureProxy;

// The optional output receives the closest points of both shapes; CastShape takes its contact
// point from it.
bool Overlaps(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
              const b2Transform& xb, b2DistanceOutput* out = nullptr) {
    return detail::ProxiesOverlap(a, xa, b, xb, out);
}

// Casts longer than this are cut: level sizes are far below it, and float fractions of a longer
// ray would lose millimetres.
constexpr float kMaxCastDistance = 10000.0f;
constexpr Color kSolidColor{0.35f, 1.0f, 0.35f, 1};
constexpr Color kTriggerColor{1.0f, 0.85f, 0.2f, 1};
constexpr Color kOverlapColor{1.0f, 0.3f, 1.0f, 1};
constexpr Color kCastColor{0.3f, 0.9f, 1.0f, 1};

// RebuildFixtures stores the collider's address in the user data. The const_cast is needed because
// GetUserData is not a const member; f must not be null here.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Collects the broad-phase candidates. Their boxes are only an outer bound, so each hit still
// needs an exact test, and a fixture with several child shapes can be reported more than once.
struct AabbQuery : b2QueryCallback {
    std::vector<b2Fixture*> hits;
    bool ReportFixture(b2Fixture* f) override {
        hits.push_back(f);
        // True continues the query; false would end it after the first fixture.
        return true;
    }
};

// Box around the moved vertices, grown by the radius. It starts from vertex 0, so the proxy needs
// at least one vertex.
b2AABB ProxyBounds(const b2DistanceProxy& p, const b2Transform& xf) {
    b2AABB box;
    box.lowerBound = box.upperBound = b2Mul(xf, p.m_vertices[0]);
    for (int32 i = 1; i < p.m_count; ++i) {
        b2Vec2 v = b2Mul(xf, p.m_vertices[i]);
        box.lowerBound = b2Min(box.lowerBound, v);
        box.upperBound = b2Max(box.upperBound, v);
    }
    // The extra slop keeps shapes that just touch among the candidates. With Box2D's default slop
    // of 0.005, a circle of radius 0.5 at x = 2 spans 1.495 to 2.505.
    b2Vec2 r(p.m_radius + b2_linearSlop, p.m_radius + b2_linearSlop);
    box.lowerBound -= r;
    box.upperBound += r;
    return box;
}

// The outline of a proxy (its points swept by its radius), as a closed line.
std::vector<Vec2> Outline(const b2DistanceProxy& p, const b2Transform& xf, int segments) {
    std::vector<Vec2> pts;
    // Without a radius the corners themselves are the outline, and the segment count is not used.
    if (p.m_radius <= 0) {
        for (int32 i = 0; i < p.m_count; ++i) {
            b2Vec2 v = b2Mul(xf, p.m_vertices[i]);
            pts.push_back({v.x, v.y});
        }
        return pts;
    }
    // For a rounded shape, each of the evenly spaced directions takes the core point furthest that
    // way and pushes it out by the radius. A circle of radius 2 at the origin with 20 segments
    // gives (0, 2) at k = 5, which is 90 degrees.
    for (int k = 0; k < segments; ++k) {
        float a = 2 * Mathf::PI * k / segments;
        b2Vec2 dir(std::cos(a), std::sin(a));
        // GetSupportVertex expects a direction in the proxy's own frame, so the world direction is
        // rotated back first.
        b2Vec2 local = b2MulT(xf.q, dir);
        b2Vec2 v = b2Mul(xf, p.GetSupportVertex(local)) + p.m_radius * dir;
        pts.push_back({v.x, v.y});
    }
    return pts;
}

void AddLoop(std::vector<PhysicsDebugLine>& out, const std::vector<Vec2>& pts, Color color,
             bool closed = true) {
    // Written as i + 1 < size because size - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < pts.size(); ++i) out.push_back({pts[i], pts[i + 1], color});
    // Two points are already joined by one line; closing them would draw it twice.
    if (closed && pts.size() > 2) out.push_back({pts.back(), pts.front(), color});
}

// Gives results a repeatable order, as Box2D reports fixtures in tree order. Sorting also brings
// repeats of a collider next to each other, which std::unique needs; repeats come from colliders
// with several fixtures or child shapes.
void SortByCreation(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(),
              [](Collider2D* a, Collider2D* b) { return a->CreationIndex() < b->CreationIndex(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Keeps the nearest hit of each collider, then orders by distance (creation order among equals).
std::vector<RaycastHit2D> NearestPerCollider(std::vector<RaycastHit2D> hits) {
    // Maps a collider to its index in out. The indexes hold while out is only appended to or
    // overwritten in place, so the sort has to wait until the loop is done.
    std::unordered_map<Collider2D*, size_t> best;
    std::vector<RaycastHit2D> out;
    for (auto& h : hits) {
        auto it = best.find(h.collider);
        if (it == best.end()) {
            best[h.collider] = out.size();
            out.push_back(h);
        } else if (h.distance < out[it->second].distance) {
            // Hits A at 3, B at 2 and A at 1 leave A at 1 and B at 2: the later, nearer hit takes
            // over A's slot.
            out[it->second] = h;
        }
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->CreationIndex() < b.collider->CreationIndex();
    });
    return out;
}

// Takes radians; the public queries take degrees and convert before they come here.
b2Transform MakeTransform(Vec2 p, float angleRadians) {
    b2Transform xf;
    xf.Set({p.x, p.y}, angleRadians);
    return xf;
}

}  // namespace

bool PhysicsWorld::Accepts(const Collider2D& c, uint32_t mask, bool useTriggers) const {
    // A collider that is unregistered or belongs to another world never matches.
    if (c.physics_ != this) return false;
    if (!useTriggers && c.IsTrigger()) return false;
    // The layer is read from the object at query time, so a changed layer counts at once, without
    // a refilter.
    return LayerMask(mask).Contains(c.GetGameObject().Layer());
}

void PhysicsWorld::Record(std::vector<PhysicsDebugLine> lines) {
    int64_t frame = world_.GetTime().FrameCount();
    // Old entries go whenever a new query is recorded, which bounds the list: at frame 10 the
    // queries of frames 9 and 10 stay.
    recorded_.erase(std::remove_if(recorded_.begin(), recorded_.end(),
                                   [&](const RecordedQuery& q) { return q.frame < frame - 1; }),
                    recorded_.end());
    recorded_.push_back({frame, std::move(lines)});
}

// Common path of the area overlaps: sync, gather candidates by bounding box, then test each child
// shape exactly. The proxy is in local coordinates and xf places it in the world.
std::vector<Collider2D*> PhysicsWorld::OverlapShape(const b2DistanceProxy& proxy, const b2Transform& xf,
                                                    uint32_t mask, bool useTriggers,
                                                    const Collider2D* exclude) {
    SyncTransforms();
    if (recordQueries_) {
        std::vector<PhysicsDebugLine> lines;
        AddLoop(lines, Outline(proxy, xf, 20), kOverlapColor);
        Record(std::move(lines));
    }
    // Leaves out the whole body of the excluded collider, so parts of one rigidbody do not report
    // each other. A collider without fixtures has no body to exclude.
    const b2Body* excludedBody =
        exclude && !exclude->fixtures_.empty() ? exclude->fixtures_.front()->GetBody() : nullptr;
    AabbQuery query;
    b2world_->QueryAABB(&query, ProxyBounds(proxy, xf));
    std::vector<Collider2D*> found;
    for (b2Fixture* f : query.hits) {
        Collider2D* c = ColliderOf(f);
        if (!c || c == exclude || (excludedBody && f->GetBody() == excludedBody)) continue;
        if (!Accepts(*c, mask, useTriggers)) continue;
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (Overlaps(proxy, xf, FixtureProxy(f, child), f->GetBody()->GetTransform())) {
                found.push_back(c);
                // One overlapping child is enough to report the collider.
                break;
            }
    }
    SortByCreation(found);
    return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t mask) {
    SyncTransforms();
    if (recordQueries_) {
        const float s = 0.1f;
        // A point has no outline, so two crossed strokes of 0.2 by 0.2 units mark it.
        Record({{point + Vec2{-s, -s}, point + Vec2{s, s}, kOverlapColor},
                {point + Vec2{-s, s}, point + Vec2{s, -s}, kOverlapColor}});
    }
    // The box needs some extent for the broad phase to find neighbours; the exact test below still
    // uses the bare point.
    b2AABB box;
    box.lowerBound.Set(point.x - b2_linearSlop, point.y - b2_linearSlop);
    box.upperBound.Set(point.x + b2_linearSlop, point.y + b2_linearSlop);
    AabbQuery query;
    b2world_->QueryAABB(&query, box);
    std::vector<Collider2D*> found;
    for (b2Fixture* f : query.hits) {
        Collider2D* c = ColliderOf(f);
        // Box2D's edge and chain shapes contain no points, so colliders made only of these are not
        // found here.
        if (c && Accepts(*c, mask, true) && f->TestPoint({point.x, point.y})) found.push_back(c);
    }
    SortByCreation(found);
    return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
    // Written as a negation so that NaN is refused along with negative values. A radius of 0 is
    // allowed and acts as a point.
    if (!(radius >= 0)) return {};
    b2Vec2 v(0, 0);
    b2DistanceProxy proxy;
    // The proxy keeps a pointer to the vertices and does not copy them, so v must live until the
    // query returns.
    proxy.Set(&v, 1, radius);
    return OverlapShape(proxy, MakeTransform(center, 0), mask, true, nullptr);
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                     uint32_t mask) {
    // A negative size gives the same box as a positive one and keeps the corners counterclockwise:
    // (4, -2) becomes half extents 2 and 1.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // Infinite or NaN sizes stop here, before they reach Box2D's distance code.
    if (!std::isfinite(hx) || !std::isfinite(hy)) return {};
    b2Vec2 v[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2DistanceProxy proxy;
    proxy.Set(v, 4, 0);
    return OverlapShape(proxy, MakeTransform(center, angleDegrees * Mathf::Deg2Rad), mask, true, nullptr);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCapsuleAll(Vec2 center, Vec2 size, CapsuleDirection2D direction,
                                                         float angleDegrees, uint32_t mask) {
    Vec2 a, b;
    float r;
    // Splits the capsule into a core segment from a to b and a radius r around it, centred on the
    // local origin.
    CapsuleCollider2D::Core({}, {std::fabs(size.x), std::fabs(size.y)}, direction, a, b, r);
    b2Vec2 v[2] = {{a.x, a.y}, {b.x, b.y}};
    b2DistanceProxy proxy;
    // When the core segment shrinks to a point, the shape is a circle and must be given as one
    // vertex, not two equal ones.
    proxy.Set(v, (b - a).SqrMagnitude() > 0 ? 2 : 1, r);
    return OverlapShape(proxy, MakeTransform(center, angleDegrees * Mathf::Deg2Rad), mask, true, nullptr);
}

int PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::span<Collider2D*> results) {
    // Has to run before the loop: a sync can rebuild fixtures_. The nested syncs in OverlapShape
    // then find nothing changed and leave the list being walked alone.
    SyncTransforms();
    // Cleared before the early return, so no pointer from an earlier call stays in the span.
    std::fill(results.begin(), results.end(), nullptr);
    if (collider.physics_ != this) return 0;
    uint32_t mask = filter.useLayerMask ? filter.layerMask : LayerMask::Everything;
    std::vector<Collider2D*> all;
    // Each child shape is queried on its own, so a neighbour touching two of them is found twice.
    // The list is therefore made unique before it is cut: with 7 neighbours and a span of 4, the 4
    // created first are written and 4 is returned.
    for (b2Fixture* f : collider.fixtures_)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            auto part = OverlapShape(FixtureProxy(f, child), f->GetBody()->GetTransform(), mask,
                                     filter.useTriggers, &collider);
            all.insert(all.end(), part.begin(), part.end());
        }
    SortByCreation(all);
    size_t n = std::min(all.size(), results.size());
    std::copy_n(all.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t mask) {
    Vec2 d = direction.Normalized();
    // Without a usable direction there is no ray, not even a point test at the origin. The negated
    // comparison refuses a NaN distance too.
    if (d == Vec2{} || !(distance >= 0)) return {};
    float length = std::min(distance, kMaxCastDistance);
    if (recordQueries_) Record({{origin, origin + d * length, kCastColor}});
    std::vector<RaycastHit2D> hits;
    // Box2D's ray cast does not report shapes the ray starts inside, so these are added by hand
    // with distance 0 and a normal against the ray. This call also does the sync, so it must come
    // before RayCast.
    for (Collider2D* c : OverlapPointAll(origin, mask)) hits.push_back({c, origin, -d, origin, 0, 0});
    // Box2D requires a ray of nonzero length; a zero distance leaves just the hits at the origin.
    if (length > 0) {
        struct Ray : b2RayCastCallback {
            PhysicsWorld* self;
            uint32_t mask;
            Vec2 origin;
            float length;
            std::vector<RaycastHit2D>* hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = ColliderOf(f);
                // Returning -1 skips this fixture and leaves the ray as it is.
                if (!c || !self->Accepts(*c, mask, true)) return -1;
                Vec2 point{p.x, p.y};
                float dist = (point - origin).Magnitude();
                hits->push_back({c, point, {n.x, n.y}, point, dist, dist / length});
                (void)fraction;
                // Returning 1 keeps the full ray so that later fixtures are reported too;
                // returning the fraction would clip it at this hit.
                return 1;
            }
        } ray;
        ray.self = this;
        ray.mask = mask;
        ray.origin = origin;
        ray.length = length;
        ray.hits = &hits;
        Vec2 end = origin + d * length;
        b2world_->RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    }
    return NearestPerCollider(std::move(hits));
}

// Common path of the shape casts. The angle is in radians and stays fixed during the sweep. Each
// child shape gives a hit at distance 0 if it overlaps at the start, otherwise one from
// b2ShapeCast.
std::vector<RaycastHit2D> PhysicsWorld::CastShape(const b2DistanceProxy& proxy, Vec2 origin, float angle,
                                                  Vec2 direction, float distance, uint32_t mask) {
    SyncTransforms();
    Vec2 d = direction.Normalized();
    if (d == Vec2{} || !(distance >= 0)) return {};
    float length = std::min(distance, kMaxCastDistance);
    b2Transform start = MakeTransform(origin, angle);
    b2Vec2 translation(d.x * length, d.y * length);
    b2Transform end = MakeTransform(origin + d * length, angle);
    if (recordQueries_) {
        std::vector<PhysicsDebugLine> lines;
        AddLoop(lines, Outline(proxy, start, 20), kCastColor);
        AddLoop(lines, Outline(proxy, end, 20), kCastColor);
        lines.push_back({origin, origin + d * length, kCastColor});
        Record(std::move(lines));
    }
    // As the shape does not turn on its way, the box around its start and end boxes covers the
    // whole sweep.
    b2AABB box = ProxyBounds(proxy, start);
    box.Combine(ProxyBounds(proxy, end));
    AabbQuery query;
    b2world_->QueryAABB(&query, box);
    std::vector<RaycastHit2D> hits;
    for (b2Fixture* f : query.hits) {
        Collider2D* c = ColliderOf(f);
        if (!c || !Accepts(*c, mask, true)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2DistanceProxy target = FixtureProxy(f, child);
            b2DistanceOutput touch;
            // The cast shape is proxy A here, so pointB lies on the target. An overlap has no
            // direction of impact, so the normal is set against the travel.
            if (Overlaps(proxy, start, target, xf, &touch)) {
                hits.push_back({c, {touch.pointB.x, touch.pointB.y}, -d, origin, 0, 0});
                continue;
            }
            b2ShapeCastInput in;
            // Box2D moves proxy B only, so the target takes the place of A and the normal points
            // away from the target toward the moving shape.
            in.proxyA = target;
            in.proxyB = proxy;
            in.transformA = xf;
            in.transformB = start;
            in.translationB = translation;
            b2ShapeCastOutput out;
            // A zero-length cast reports only what overlaps at the start.
            if (!b2ShapeCast(&out, &in) || length <= 0) continue;
            // lambda is the fraction of the sweep: 0.25 of a length of 8 is a distance of 2. The
            // hit stores origin + d * dist as well, the place of the shape's origin at impact.
            float dist = out.lambda * length;
            hits.push_back({c,
                            {out.point.x, out.point.y},
                            {out.normal.x, out.normal.y},
                            origin + d * dist,
                            dist,
                            out.lambda});
        }
    }
    return NearestPerCollider(std::move(hits));
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                      float distance, uint32_t mask) {
    if (!(radius >= 0)) return {};
    b2Vec2 v(0, 0);
    b2DistanceProxy proxy;
    // As in the overlap queries, the proxy points into v, which must outlive the cast.
    proxy.Set(&v, 1, radius);
    return CastShape(proxy, origin, 0, direction, distance, mask);
}

std::vector<RaycastHit2D> PhysicsWorld::BoxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                   float distance, uint32_t mask) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (!std::isfinite(hx) || !std::isfinite(hy)) return {};
    b2Vec2 v[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2DistanceProxy proxy;
    proxy.Set(v, 4, 0);
    return CastShape(proxy, origin, angleDegrees * Mathf::Deg2Rad, direction, distance, mask);
}

std::vector<RaycastHit2D> PhysicsWorld::CapsuleCastAll(Vec2 origin, Vec2 size,
                                                       CapsuleDirection2D capsuleDirection,
                                                       float angleDegrees, Vec2 direction, float distance,
                                                       uint32_t mask) {
    Vec2 a, b;
    float r;
    CapsuleCollider2D::Core({}, {std::fabs(size.x), std::fabs(size.y)}, capsuleDirection, a, b, r);
    b2Vec2 v[2] = {{a.x, a.y}, {b.x, b.y}};
    b2DistanceProxy proxy;
    // Equal core ends mean a circle, as in OverlapCapsuleAll.
    proxy.Set(v, (b - a).SqrMagnitude() > 0 ? 2 : 1, r);
    return CastShape(proxy, origin, angleDegrees * Mathf::Deg2Rad, direction, distance, mask);
}

std::vector<PhysicsDebugLine> PhysicsWorld::DebugOutlines(int circleSegments) {
    SyncTransforms();
    std::vector<PhysicsDebugLine> out;
    // Fewer than six segments would not resemble a round shape.
    circleSegments = std::max(circleSegments, 6);
    for (Collider2D* c : colliders_) {
        if (!c) continue;
        Color color = c->IsTrigger() ? kTriggerColor : kSolidColor;
        for (b2Fixture* f : c->fixtures_) {
            const b2Transform& xf = f->GetBody()->GetTransform();
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2DistanceProxy p = FixtureProxy(f, child);
                AddLoop(out, Outline(p, xf, circleSegments), color, f->GetType() != b2Shape::e_edge);
            }
        }
    }
    // Ages are checked again here because Record drops old queries only when a new one comes in;
    // without this, the last query would stay on screen.
    if (recordQueries_) {
        int64_t frame = world_.GetTime().FrameCount();
        for (const auto& q : recorded_)
            if (q.frame >= frame - 1) out.insert(out.end(), q.lines.begin(), q.lines.end());
    }
    return out;
}

}  // namespace platform
