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
    if (maxD > m_maxDistance)
        for (auto& t : m_listTarget) t.distance = Mathf::Lerp(0, m_maxDistance, t.distance / maxD);
    m_listPositionOriginal.clear();
    for (auto& t : m_listTarget)
        m_listPositionOriginal.push_back(t.objectMove ? t.objectMove->Position() : Vec3{});
    m_startReading = m_useFixedAcceleration ? m_fixedAcceleration : Reading();
}

Vec3 ParallaxWithAcceleration::SmoothDampFromRest(Vec3 current, Vec3 target, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = change * (omega * dt);  // the velocity starts at zero
    Vec3 out = target + (change + temp) * decay;
    // Never past the target.
    if (Vec3::Dot(target - current, out - target) > 0) out = target;
    return out;
}

void ParallaxWithAcceleration::Update() {
    const Vec2 reading = Reading();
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
        float k = m_maxDistance != 0 ? m_listTarget[i].distance / m_maxDistance : 0;
        if (m_reverseDistanceEffect) k = 1 - k;
        const Vec3 goal = m_listPositionOriginal[i] + Vec3{tx * k, ty * k, 0};
        move->SetPosition(SmoothDampFromRest(move->Position(), goal, m_smoothTime, dt));
    }
}
