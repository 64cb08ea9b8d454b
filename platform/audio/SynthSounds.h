#pragma once
// Sounds made from simple waves until recorded ones exist: an interface click, a hit and a music
// loop that repeats without a seam. Each is built once per run and shared.

#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform::SynthSounds {

std::shared_ptr<const AudioClip> Click();
std::shared_ptr<const AudioClip> Hit();
std::shared_ptr<const AudioClip> MusicLoop();

}  // namespace platform::SynthSounds
