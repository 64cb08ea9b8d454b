/*
 * Converts between 0..1 volumes and the decibels held by a mixer parameter, warning when the mixer
 * refuses the access.
 */
#include "foundation/utility/MixerVolumeExtension.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace MixerVolumeExtension {

void SetVolume(platform::AudioMixer& mixer, std::string_view name, float volume) {
    // Zero jumps straight to silence, while 0.5 gives -15 dB and anything above 1 is clamped to 0
    // dB.
    float decibels = volume <= 0
                         ? kSilentDecibels
                         : platform::Mathf::Lerp(kQuietestDecibels, 0.0f, platform::Mathf::Clamp01(volume));
    if (!mixer.SetFloat(name, decibels))
        platform::Log::Warning("The mixer has no volume parameter '" + std::string(name) +
                               "' (or the volume is not a number)");
}

float GetVolume(const platform::AudioMixer& mixer, std::string_view name) {
    float decibels = 0;
    if (!mixer.GetFloat(name, decibels)) {
        platform::Log::Warning("The mixer has no volume parameter '" + std::string(name) + "'");
        return 0;
    }
    // Reverses the line in SetVolume: -15 dB reads 0.5. The literal 30 mirrors kQuietestDecibels,
    // so the two must change together.
    return decibels <= kQuietestDecibels ? 0.0f : (decibels + 30.0f) / 30.0f;
}

}  // namespace MixerVolumeExtension
