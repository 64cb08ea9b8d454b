#pragma once
// Placed on an object that particles hit: a reported particle collision invokes the list with this
// catcher's own object, so listeners learn which object was hit.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

class ParticleCollisionEventCatcher : public platform::Component {
public:
    using ParticleHitEvent = platform::Event<platform::GameObject&>;

    ParticleHitEvent m_onParticleCollision;

    // Called with the object of the particles that hit.
    void OnParticleCollision(platform::GameObject& other) {
        (void)other;
        m_onParticleCollision.Invoke(GetGameObject());
    }
};
