/*
 * Explosive turns each part the separator draws into a loose physics object of its own. Start has
 * to leave the separator off until then, and without a separator both methods do nothing.
 */
#include "battle/effects/ExplosionSkeletonParts.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Uniform over the disc of radius 1.
platform::Vec2 InsideUnitCircle(platform::Random& random) {
    const float angle = random.Range(0.0f, 2 * platform::Mathf::PI);
    // The square root evens out the spread, since area grows with the square of the radius: a draw
    // of 0.25 gives radius 0.5, and the inner half-radius disc holds just a quarter of the area.
    const float radius = std::sqrt(random.Range(0.0f, 1.0f));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void ExplosionSkeletonParts::Start() {
    if (platform::SkeletonRenderSeparator* separator = m_renderSeparator.Get()) separator->SetEnabled(false);
}

void ExplosionSkeletonParts::Explosive() {
    platform::SkeletonRenderSeparator* separator = m_renderSeparator.Get();
    if (!separator) return;
    separator->SetEnabled(true);
    for (platform::SkeletonPartRenderer* part : separator->PartRenderers()) {
        platform::GameObject& piece = part->GetGameObject();
        piece.SetParent(nullptr, true);
        auto* body = piece.AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(m_gravityScale);
        // With an explosion force of 4 and an up force of 3, the vertical impulse lies between -1
        // and 7, so a part can still start downwards.
        body->AddForce(
            InsideUnitCircle(GetWorld().GetRandom()) * m_explosionForce + platform::Vec2{0, m_upForce},
            platform::ForceMode2D::Impulse);
        GetWorld().Destroy(piece, m_destroyPartAfter);
    }
}
