#pragma once
// A prepared sound: which clip to play, in which mixer group, at which volume and pitch, looping or
// not. Templates and scenes name the entries they play; the sound manager keeps them by name.

#include <string>

#include "platform/audio/AudioMixer.h"

namespace platform {

struct SoundEntry {
    std::string name;
    std::string clip;
    AudioGroup group = AudioGroup::SFX;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

}  // namespace platform
