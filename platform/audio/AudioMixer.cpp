/*
 * Maps the exposed parameter names to group volumes, kept in decibels, and converts them to linear
 * gain.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

namespace platform {
namespace {
// These numbers must match the AudioGroup values, since Decibels indexes the same array by enum.
int GroupOf(std::string_view parameter) {
    if (parameter == "Music") return 0;
    if (parameter == "SFX") return 1;
    if (parameter == "UI") return 2;
    return -1;
}
}  // namespace

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    int g = GroupOf(parameter);
    // NaN compares false with both limits and would slip through the clamp below.
    if (g < 0 || std::isnan(decibels)) return false;
    decibels_[g] =
        decibels < kMinDecibels ? kMinDecibels : (decibels > kMaxDecibels ? kMaxDecibels : decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    int g = GroupOf(parameter);
    if (g < 0) return false;
    decibels = decibels_[g];
    return true;
}

float AudioMixer::Gain(AudioGroup group) const {
    float db = Decibels(group);
    // 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10; the lowest setting is forced to exact
    // silence, where the formula would give 0.0001.
    return db <= kMinDecibels ? 0.0f : std::pow(10.0f, db / 20.0f);
}

std::string_view AudioMixer::ParameterName(AudioGroup group) {
    switch (group) {
        case AudioGroup::Music:
            return "Music";
        case AudioGroup::SFX:
            return "SFX";
        case AudioGroup::UI:
            return "UI";
    }
    return "";
}

}  // namespace platform
