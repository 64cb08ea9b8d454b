#pragma once
// The settings feature: the stored volumes applied to the mixer, the stored language applied to the
// language manager, and the frame rate.

#include <string>

#include "progress/settings/SettingDM.h"

namespace platform {
class AudioMixer;
}

class SettingDI {
public:
    SettingDI() = delete;

    static constexpr const char* kPath = "Setting";
    // The mixer's volume parameters.
    static constexpr const char* music = "Music";
    static constexpr const char* ui = "UI";
    static constexpr const char* sfx = "SFX";
    static constexpr int kTargetFrameRate = 60;

    static SettingDM Load();
    static void Save(const SettingDM& settingDM);

    static bool HasLanguage();
    static void SetLanguage(const std::string& code);

    // "Music", then "SFX", then "UI" from the stored volumes (0 or less is -80 dB, otherwise -30 to 0 dB).
    static void LoadSettingSound(platform::AudioMixer& mixer);
    // Switches the language manager to the stored code; with none stored it only logs.
    static void LoadSettingLanguage();
    static void LoadSettingFPS();
};
