#pragma once
// Volumes of 0..1 on the mixer's decibel parameters: 0 is silence (-80 dB), anything above is a
// straight line from -30 dB to 0 dB.

#include <string_view>

#include "platform/audio/AudioMixer.h"

namespace MixerVolumeExtension {

inline constexpr float kSilentDecibels = -80;
inline constexpr float kQuietestDecibels = -30;

// An unknown parameter is logged and left alone.
void SetVolume(platform::AudioMixer& mixer, std::string_view name, float volume);
// 0 at or below -30 dB; an unknown parameter is logged and reads 0.
float GetVolume(const platform::AudioMixer& mixer, std::string_view name);

}  // namespace MixerVolumeExtension
