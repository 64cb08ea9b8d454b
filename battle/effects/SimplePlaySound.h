#pragma once
// Plays its sound when asked: by a template's interface event, or by an animation event that calls
// "PlaySound".

#include "platform/animation/AnimationEvent.h"
#include "platform/audio/SoundEntry.h"
#include "platform/core/Component.h"

class SimplePlaySound : public platform::Component {
public:
    // Editor values.
    platform::SoundEntry m_sound;

    void PlaySound();
    void OnAnimationEvent(const platform::AnimationEvent& animationEvent) override;
};
