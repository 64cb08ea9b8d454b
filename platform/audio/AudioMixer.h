#pragma once
// The mixer: every sound plays in one of the groups Music, SFX or UI under the master, and each
// group's volume is an exposed parameter in decibels named "Music", "SFX" and "UI" (0 dB by
// default, -80 dB is silence, at most +20 dB).

#include <array>
#include <string_view>

namespace platform {

enum class AudioGroup { Music = 0, SFX = 1, UI = 2 };

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80;
    static constexpr float kMaxDecibels = 20;

    // False for an unknown parameter or a value that is not a number; values are kept in range.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    float Decibels(AudioGroup group) const { return decibels_[static_cast<int>(group)]; }
    // Linear gain of a group (0 at -80 dB).
    float Gain(AudioGroup group) const;
    // The exposed parameter of a group.
    static std::string_view ParameterName(AudioGroup group);

private:
    std::array<float, 3> decibels_{0, 0, 0};
};

}  // namespace platform
