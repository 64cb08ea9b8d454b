#pragma once
// A state node that plays a sound when its state begins and, unless told otherwise, stops it when
// the state ends.

#include "platform/ai/StateNode.h"
#include "platform/audio/SoundEntry.h"
#include "platform/audio/SoundHandle.h"

class PlaySoundOnBegin : public platform::StateNode {
public:
    platform::SoundEntry m_soundData;
    bool m_loop = false;
    bool m_stopOnStateEnd = true;
    platform::SoundHandle m_soundController;

    void OnStateBegin() override;
    void OnStateEnd(const platform::State* next) override;
};
