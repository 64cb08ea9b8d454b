// The title scene looks its subtitle up in the language database, in the language asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/IntroScene.h"
#include "foundation/utility/DateTimeExtension.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Application.h"
#include "platform/ui/Label.h"
#include "progress/character/CharacterDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/energy/EnergyManager.h"
#include "progress/settings/SettingDI.h"
#include "progress/timeonline/TimeOnlineDI.h"
#include "progress/timeonline/TimeOnlineManager.h"
#include "storage/language/LanguageManager.h"
#include "storage/savegame/SaveGame.h"
#include "tests/support/TestWorld.h"

namespace {

using thornvale::test::WorldTest;

// Each test gets a fresh fixture, and its Subtitle call stands for one start of the game: it
// registers the title scene with the language asked for, loads it and reads what the label shows.
// Tests that need a second start call Restart first and then Subtitle again, so whatever carries
// over has come through the stored progress.
class IntroScene : public WorldTest {
protected:
    // Console output is off while a test runs and back on afterwards. The messages still reach
    // logs_, which the tests search instead.
    IntroScene() { platform::Log::SetConsole(false); }
    ~IntroScene() override { platform::Log::SetConsole(true); }
    std::string Subtitle(const std::string& language) {
        thornvale::RegisterIntroScene(GetWorld(), {language});
        GetWorld().Scenes().LoadScene("Intro");
        // The label is looked up only after a few frames, once the loaded scene has had time to
        // build and fill it.
        GetWorld().RunFrames(3);
        auto* subtitle = GetWorld().Find("Subtitle");
        // A missing object yields a marker text, so the comparison in the test fails with a
        // readable message instead of dereferencing null.
        return subtitle ? subtitle->GetComponent<platform::Label>()->text : "<no subtitle>";
    }
    platform::LogCapture logs_;
};

TEST_F(IntroScene, ShowsTheSubtitleInEnglishByDefault) {
    EXPECT_EQ(Subtitle(""), "A hero's road through thorn and vale");
    EXPECT_EQ(Kovalt::Language::LanguageManager::Instance().CurrentLanguage(), "en");
}

TEST_F(IntroScene, ShowsTheSubtitleInVietnamese) {
    EXPECT_EQ(Subtitle("vi"), "Hành trình của người hùng qua rừng gai và thung lũng");
    EXPECT_EQ(Kovalt::Language::LanguageManager::Instance().CurrentLanguage(), "vi");
}

TEST_F(IntroScene, ALanguageTheGameDoesNotOfferKeepsEnglish) {
    EXPECT_EQ(Subtitle("fr"), "A hero's road through thorn and vale");
    // The English text alone would not show that "fr" was considered at all; the log line proves
    // the request arrived and was turned down.
    EXPECT_TRUE(logs_.ContainsSubstring("the language 'fr' is not in the language database"));
}

TEST_F(IntroScene, StartsThePlayersProgressAndAppliesTheStoredSettings) {
    Subtitle("");
    EXPECT_EQ(CharacterDI::GetCharacterIDSelected(), "vuro");
    EXPECT_EQ(ProgressStore::GetRows("Characters").size(), 1u);
    ASSERT_NE(EnergyManager::Instance(), nullptr);
    EXPECT_TRUE(logs_.Contains("Energy 30/30"));  // a first start finds the energy long due
    // The time-online clock runs, and a first start began the day.
    ASSERT_NE(TimeOnlineManager::Instance(), nullptr);
    EXPECT_TRUE(DateTimeExtension::IsToday(TimeOnlineDI::Load().dayOfRecord));
    EXPECT_EQ(GetWorld().Service<platform::Application>().TargetFrameRate(), 60);

    // Music 0, effects 0.5 and interface 1 are stored with Vietnamese, and the next start must
    // bring all four back.
    SettingDI::Save(SettingDM{0, 0.5f, 1, "vi"});
    Kovalt::SaveGame::SaveGame::Logout();
    Restart();
    EXPECT_EQ(Subtitle(""), "Hành trình của người hùng qua rừng gai và thung lũng");
    // Still one row: a second start finds the stored character and adds no other.
    EXPECT_EQ(ProgressStore::GetRows("Characters").size(), 1u);
    // The starting values differ from the expected ones, so a read that left its variable
    // untouched would fail below. The stored 0, 0.5 and 1 come out as -80, -15 and 0.
    float music = 0, sfx = 0, ui = -1;
    auto& mixer = platform::SoundManager::Instance().Mixer();
    ASSERT_TRUE(mixer.GetFloat("Music", music) && mixer.GetFloat("SFX", sfx) && mixer.GetFloat("UI", ui));
    EXPECT_EQ(music, -80);
    EXPECT_NEAR(sfx, -15, 1e-4);
    EXPECT_EQ(ui, 0);
    // The command line's language wins for the run without being stored.
    Kovalt::SaveGame::SaveGame::Logout();
    Restart();
    EXPECT_EQ(Subtitle("en"), "A hero's road through thorn and vale");
    // The run showed English, yet the stored choice is still the "vi" saved above.
    EXPECT_EQ(SettingDI::Load().language, "vi");
}

// The executable itself, headless, in Vietnamese.
TEST(HeadlessRunInVietnamese, RunsAndRefusesWhatCannotBeALanguage) {
    thornvale::test::TempDir dir;
    std::string base = std::string(THORNVALE_BIN_DIR) + "/thornvale --headless --frames 30 --data-dir " +
                       (dir.Path() / "data").string();
    std::string log = (dir.Path() / "out.txt").string();
    // Both output streams go to one file, since the checks below search for log lines whichever
    // stream carries them.
    ASSERT_EQ(std::system((base + " --lang vi > " + log + " 2>&1").c_str()), 0);
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(output.find("Change Language"), std::string::npos) << output;
    EXPECT_NE(output.find("Energy 30/30"), std::string::npos) << output;
    // The quotes make the shell pass "v i" as a single argument, so the refusal is about the space
    // in it and not about a stray extra argument.
    int status = std::system((base + " --lang 'v i' > /dev/null 2>&1").c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
