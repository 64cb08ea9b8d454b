// The title scene looks its subtitle up in the language database, in the language asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/IntroScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "storage/language/LanguageManager.h"
#include "tests/support/TestWorld.h"

namespace {

using thornvale::test::WorldTest;

class IntroScene : public WorldTest {
protected:
    IntroScene() { platform::Log::SetConsole(false); }
    ~IntroScene() override { platform::Log::SetConsole(true); }
    std::string Subtitle(const std::string& language) {
        thornvale::RegisterIntroScene(GetWorld(), {language});
        GetWorld().Scenes().LoadScene("Intro");
        GetWorld().RunFrames(3);
        auto* subtitle = GetWorld().Find("Subtitle");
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
    EXPECT_TRUE(logs_.ContainsSubstring("the language 'fr' is not in the language database"));
}

// The executable itself, headless, in Vietnamese.
TEST(HeadlessRunInVietnamese, RunsAndRefusesWhatCannotBeALanguage) {
    thornvale::test::TempDir dir;
    std::string base = std::string(THORNVALE_BIN_DIR) + "/thornvale --headless --frames 30 --data-dir " +
                       (dir.Path() / "data").string();
    std::string log = (dir.Path() / "out.txt").string();
    ASSERT_EQ(std::system((base + " --lang vi > " + log + " 2>&1").c_str()), 0);
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(output.find("Change Language"), std::string::npos) << output;
    int status = std::system((base + " --lang 'v i' > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
