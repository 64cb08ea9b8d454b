/*
 * Takes over a sound's name and samples and rejects unusable ones.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), rate_(sampleRate) {
    // The checks read the members because the arguments are already moved from; a positive rate
    // also keeps Length from dividing by zero.
    if (samples_.empty()) throw std::invalid_argument("Audio clip \"" + name_ + "\" has no samples");
    if (rate_ <= 0) throw std::invalid_argument("Audio clip \"" + name_ + "\" needs a positive sample rate");
}

}  // namespace platform
