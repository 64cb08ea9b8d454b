#pragma once
// Exact shape tests on Box2D distance proxies, shared by the trigger pass and the queries. Shapes
// are compared by their true outline: Box2D's polygon skin is left out.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace platform::detail {

inline b2DistanceProxy FixtureProxy(const b2Fixture* f, int32 child) {
    b2DistanceProxy p;
    p.Set(f->GetShape(), child);
    if (f->GetType() != b2Shape::e_circle) p.m_radius = 0;
    return p;
}

inline b2DistanceOutput ProxyDistance(const b2DistanceProxy& a, const b2Transform& xa,
                                      const b2DistanceProxy& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

// Touching counts as overlapping.
inline bool ProxiesOverlap(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                           const b2Transform& xb, b2DistanceOutput* detail = nullptr) {
    b2DistanceOutput out = ProxyDistance(a, xa, b, xb);
    if (detail) *detail = out;
    return out.distance <= a.m_radius + b.m_radius + 1e-6f;
}

inline bool FixturesOverlap(const b2Fixture* a, const b2Fixture* b) {
    for (int32 i = 0; i < a->GetShape()->GetChildCount(); ++i)
        for (int32 j = 0; j < b->GetShape()->GetChildCount(); ++j)
            if (ProxiesOverlap(FixtureProxy(a, i), a->GetBody()->GetTransform(), FixtureProxy(b, j),
                               b->GetBody()->GetTransform()))
                return true;
    return false;
}

}  // namespace platform::detail
