// The settings: defaults written once, volumes applied to the mixer in decibels, the stored language.
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"
#include "progress/settings/SettingDI.h"
#include "storage/language/LanguageManager.h"
#include "storage/savegame/DatabaseAPI.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::Language::LanguageManager;
using Kovalt::SaveGame::DatabaseAPI;
using thornvale::test::ProgressTest;

namespace {

// Checks that SettingDI keeps its record in user data and hands each setting to the service that
// uses it: volumes to the mixer, language to the LanguageManager, frame rate to the application.
// Loading with no record writes the defaults, which later loads then read back.
class Settings : public ProgressTest {};

TEST_F(Settings, TheFirstLoadWritesTheDefaultsOnceAndARestartKeepsTheChoice) {
    EXPECT_FALSE(DatabaseAPI::LoadUserData("Setting"));
    SettingDM first = SettingDI::Load();
    EXPECT_EQ(first.musicVolume, 1);
    EXPECT_EQ(first.sfxVolume, 1);
    EXPECT_EQ(first.uiVolume, 1);
    EXPECT_EQ(first.language, "");
    const auto stored = DatabaseAPI::LoadUserData("Setting");
    // The exact text is compared, so a renamed field, another order or a changed default breaks
    // this check, as it would change what is stored for players.
    EXPECT_EQ(stored, R"({"musicVolume":1.0,"sfxVolume":1.0,"uiVolume":1.0,"language":""})");
    EXPECT_FALSE(SettingDI::HasLanguage());
    // Asking for the language reads the record as well, and must leave the stored text untouched.
    EXPECT_EQ(DatabaseAPI::LoadUserData("Setting"), stored);

    SettingDI::SetLanguage("vi");
    RestartGame();
    EXPECT_TRUE(SettingDI::HasLanguage());
    EXPECT_EQ(SettingDI::Load().language, "vi");
}

struct VolumeCase {
    const char* name;
    float volume;
    float decibels;
};

class SettingVolumes : public ProgressTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SettingVolumes, EachStoredVolumeGoesToItsOwnMixerParameter) {
    const VolumeCase& c = GetParam();
    // Each volume on its own parameter, the two others at a known level, so a mix-up shows.
    for (int slot = 0; slot < 3; ++slot) {
        // The two other volumes are 1, which is 0 dB, so a volume sent to a wrong parameter gives
        // a wrong value in two places.
        SettingDM setting;
        setting.musicVolume = slot == 0 ? c.volume : 1;
        setting.sfxVolume = slot == 1 ? c.volume : 1;
        setting.uiVolume = slot == 2 ? c.volume : 1;
        SettingDI::Save(setting);
        platform::AudioMixer mixer;
        SettingDI::LoadSettingSound(mixer);
        const char* names[] = {"Music", "SFX", "UI"};
        for (int i = 0; i < 3; ++i) {
            // 99 is a level that no case expects, so a value left unset can't pass for a real one.
            float decibels = 99;
            ASSERT_TRUE(mixer.GetFloat(names[i], decibels));
            EXPECT_NEAR(decibels, i == slot ? c.decibels : 0, 1e-4) << names[i];
        }
    }
}

// Above zero the level is 30 * volume - 30: 0.5 gives -15 and 0.01 gives -29.7. Zero and below
// jump to -80 instead of going on to -30.
INSTANTIATE_TEST_SUITE_P(, SettingVolumes,
                         ::testing::Values(VolumeCase{"Silent", 0, -80}, VolumeCase{"BelowZero", -0.3f, -80},
                                           VolumeCase{"Half", 0.5f, -15},
                                           VolumeCase{"Quietest", 0.01f, -29.7f}, VolumeCase{"Full", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, TheStoredLanguageIsAppliedAndNoneLeavesEnglish) {
    // With no language stored the call just logs and leaves the manager at English.
    SettingDI::LoadSettingLanguage();
    EXPECT_TRUE(logs_.Contains("<color=red>Chưa có language</color>"));
    EXPECT_EQ(LanguageManager::Instance().CurrentLanguage(), "en");

    SettingDI::SetLanguage("vi");
    SettingDI::LoadSettingLanguage();
    EXPECT_EQ(LanguageManager::Instance().CurrentLanguage(), "vi");
}

TEST_F(Settings, TheFrameRateIsSixty) {
    // Set to another value first, so the 60 can only come from the call under test.
    GetWorld().Service<platform::Application>().SetTargetFrameRate(0);
    SettingDI::LoadSettingFPS();
    EXPECT_EQ(GetWorld().Service<platform::Application>().TargetFrameRate(), 60);
}

}  // namespace
