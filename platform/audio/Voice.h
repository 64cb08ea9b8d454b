#pragma once
// One playing sound inside the sound manager (not for game code; it holds SoundHandles).

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace platform::detail {

struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::string entry;
    AudioGroup group = AudioGroup::SFX;
    double position = 0;  // in clip frames
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool stopped = false;
};

}  // namespace platform::detail
