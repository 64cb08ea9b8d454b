#pragma once
// Replays a baked path for previewing it: every second of game time the object walks the whole path
// from where it stood, then starts again from where it ended. In a developer run it also sets the
// game's time scale to m_timeScale (to watch the path slowed down); otherwise it leaves the time
// scale alone.

#include <memory>

#include "battle/effects/AnimationPositionBaked.h"
#include "platform/core/Component.h"

class MoveByPosBaked : public platform::Component {
public:
    // Editor values.
    std::shared_ptr<const AnimationPositionBaked> m_posBaked;
    float m_timeScale = 1;

    platform::Vec3 posStart{};
    float m_time = 0;

    void Start() override;
    void Update() override;
};
