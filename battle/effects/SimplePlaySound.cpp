/*
 * Both ways of asking end in PlaySound; animation events with another function name are ignored.
 */
#include "battle/effects/SimplePlaySound.h"

#include "platform/audio/SoundManager.h"

void SimplePlaySound::PlaySound() {
    platform::SoundManager::Instance().Play(m_sound);
}

void SimplePlaySound::OnAnimationEvent(const platform::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "PlaySound") PlaySound();
}
