/*
 * Stores the player's settings and pushes them into the running systems. The stored document does
 * nothing by itself: the LoadSetting methods must be called to apply volumes, language and frame
 * rate, and saving a new value does not apply it.
 */
#include "progress/settings/SettingDI.h"

#include "foundation/utility/MixerVolumeExtension.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"
#include "progress/common/ProgressStore.h"
#include "storage/language/LanguageManager.h"

SettingDM SettingDI::Load() {
    return ProgressStore::Load<SettingDM>(kPath);
}

void SettingDI::Save(const SettingDM& settingDM) {
    ProgressStore::Save(kPath, settingDM);
}

bool SettingDI::HasLanguage() {
    return !Load().language.empty();
}

// Loads the whole document first so that the volumes survive the save. The language manager keeps
// its current language until LoadSettingLanguage runs.
void SettingDI::SetLanguage(const std::string& code) {
    SettingDM data = Load();
    data.language = code;
    Save(data);
}

void SettingDI::LoadSettingSound(platform::AudioMixer& mixer) {
    SettingDM data = Load();
    MixerVolumeExtension::SetVolume(mixer, music, data.musicVolume);
    MixerVolumeExtension::SetVolume(mixer, sfx, data.sfxVolume);
    MixerVolumeExtension::SetVolume(mixer, ui, data.uiVolume);
}

void SettingDI::LoadSettingLanguage() {
    SettingDM data = Load();
    if (data.language.empty()) {
        platform::Log::Info("<color=red>Chưa có language</color>");
        return;
    }
    Kovalt::Language::LanguageManager::Instance().ChangeLanguage(data.language);
}

// The rate is a constant and does not come from the stored settings.
void SettingDI::LoadSettingFPS() {
    platform::World::Current().Service<platform::Application>().SetTargetFrameRate(kTargetFrameRate);
}
