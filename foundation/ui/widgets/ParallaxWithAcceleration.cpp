/*
 * Start records every layer's position and a reference tilt; Update turns the change since that
 * reference into one shared offset, scales it per layer and eases the layer towards its goal.
 * Goals are built from the recorded positions, so offsets don't add up over frames. Layers and
 * recorded positions are matched by index, so m_listTarget must keep its order after Start.
 */
#include "foundation/ui/widgets/ParallaxWithAcceleration.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace platform;

Vec2 ParallaxWithAcceleration::Reading() const {
    Vec3 a = GetWorld().Service<Input>().Acceleration();
    return {a.x, a.y};
}

void ParallaxWithAcceleration::Start() {
    float maxD = 0;
    for (auto& t : m_listTarget) maxD = std::max(maxD, t.distance);
    // Rescales so the farthest layer sits exactly at m_maxDistance: with a farthest of 200 and a
    // maximum of 100, a distance of 50 becomes 25. This keeps the factor k in Update from
    // exceeding 1.
    if (maxD > m_maxDistance)
        for (auto& t : m_listTarget) t.distance = Mathf::Lerp(0, m_maxDistance, t.distance / maxD);
    m_listPositionOriginal.clear();
    // A layer without a transform still gets an entry, which keeps the indices of both lists
    // aligned.
    for (auto& t : m_listTarget)
        m_listPositionOriginal.push_back(t.objectMove ? t.objectMove->Position() : Vec3{});
    m_startReading = m_useFixedAcceleration ? m_fixedAcceleration : Reading();
}

namespace {
// One step of the smooth damp towards the goal, starting at rest every frame as the layers always have.
Vec3 DampFromRest(Vec3 current, Vec3 goal, float smoothTime, float dt) {
    Vec2 velocity{};
    float velocityZ = 0;
    Vec2 xy =
        Vec2::SmoothDamp({current.x, current.y}, {goal.x, goal.y}, velocity, smoothTime, Mathf::Infinity, dt);
    return {xy.x, xy.y, Mathf::SmoothDamp(current.z, goal.z, velocityZ, smoothTime, Mathf::Infinity, dt)};
}
}  // namespace

void ParallaxWithAcceleration::Update() {
    const Vec2 reading = Reading();
    // A maximum of 0 switches the axis off and avoids dividing by zero. With 0.2, a tilt change of
    // 0.1 gives 0.5; the linear curve and a maximum offset of 200 make that 100, negated below to
    // -100.
    const float ax =
        m_maxAccelerationOffset.x != 0 ? (reading.x - m_startReading.x) / m_maxAccelerationOffset.x : 0;
    const float ay =
        m_maxAccelerationOffset.y != 0 ? (reading.y - m_startReading.y) / m_maxAccelerationOffset.y : 0;
    float tx = m_offsetXCurve.Evaluate(std::fabs(ax)) * m_maxOffsetX;
    float ty = m_offsetYCurve.Evaluate(std::fabs(ay)) * m_maxOffsetY;
    if (ax > 0) tx = -tx;
    if (ay > 0) ty = -ty;
    const float dt = GetWorld().GetTime().DeltaTime();
    for (size_t i = 0; i < m_listTarget.size() && i < m_listPositionOriginal.size(); ++i) {
        Transform* move = m_listTarget[i].objectMove.Get();
        if (!move) continue;
        // A layer at distance 50 of 100 takes half the offset; reversing swaps the shares, so
        // distance 0 then moves fully.
        float k = m_maxDistance != 0 ? m_listTarget[i].distance / m_maxDistance : 0;
        if (m_reverseDistanceEffect) k = 1 - k;
        const Vec3 goal = m_listPositionOriginal[i] + Vec3{tx * k, ty * k, 0};
        move->SetPosition(DampFromRest(move->Position(), goal, m_smoothTime, dt));
    }
}
