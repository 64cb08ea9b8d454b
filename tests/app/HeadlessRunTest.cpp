#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestWorld.h"

namespace {

// The game's own executable, run as a player's ./play.sh --headless would.
TEST(HeadlessRun, WritesAScreenshotOfTheTitleScene) {
    thornvale::test::TempDir dir;
    std::string png = (dir.Path() / "out.png").string();
    std::string cmd = std::string(THORNVALE_BIN_DIR) + "/thornvale --headless --frames 120 --screenshot " +
                      png + " --frame 60 --data-dir " + (dir.Path() / "data").string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(png));

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    // The title's warm yellow letters lie around the upper middle of the frame.
    int titlePixels = 0;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 180; y < 300; ++y)
        for (int x = 300; x < 980; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            if (p[0] > 200 && p[1] > 170 && p[2] < 170) ++titlePixels;
        }
    SDL_FreeSurface(s);
    EXPECT_GT(titlePixels, 2000);
}

TEST(HeadlessRun, UnknownFlagExitsWithUsage) {
    std::string cmd = std::string(THORNVALE_BIN_DIR) + "/thornvale --no-such-flag > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

namespace {

// Counts the pixels of a screenshot that are close to a colour.
int PixelsNear(const std::string& png, int r, int g, int b) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    int count = 0;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            if (std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12) ++count;
        }
    SDL_FreeSurface(s);
    return count;
}

// The developer scene of the interface foundation: at frame 150 the question is open over the popup,
// its green yes button showing; by frame 230 the loading panel's bar has filled.
TEST(HeadlessRun, TheFoundationDemoShowsAQuestionAndThenTheLoadingPanel) {
    thornvale::test::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto run = [&](int frame) {
        std::string png = (dir.Path() / ("demo" + std::to_string(frame) + ".png")).string();
        std::string cmd = std::string(THORNVALE_BIN_DIR) +
                          "/thornvale --developer --scene foundation-demo --headless" + " --frames " +
                          std::to_string(frame) + " --screenshot " + png + " --data-dir " + data +
                          " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return png;
    };
    EXPECT_GT(PixelsNear(run(150), 0x37, 0x85, 0x52), 5000);  // the yes button
    EXPECT_GT(PixelsNear(run(230), 0x5c, 0x9e, 0xdb), 5000);  // the loading bar's fill
    // Without --developer the scene is refused.
    std::string cmd = std::string(THORNVALE_BIN_DIR) + "/thornvale --scene foundation-demo > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

namespace {

// The battle's developer scene: by frame 60 the turret's bullets (pale cyan) fly at the first turn's
// zombies; by frame 200 the first zombie lies dying, its hit points shown in red.
TEST(HeadlessRun, TheBattleSandboxShootsTheFirstTurnsMonstersDead) {
    thornvale::test::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    auto run = [&](int frame) {
        std::string png = (dir.Path() / ("sandbox" + std::to_string(frame) + ".png")).string();
        std::string cmd = std::string(THORNVALE_BIN_DIR) +
                          "/thornvale --developer --scene battle-sandbox --headless --frames " +
                          std::to_string(frame) + " --screenshot " + png + " --data-dir " + data +
                          " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return png;
    };
    EXPECT_GT(PixelsNear(run(60), 140, 242, 255), 150);  // bullets
    EXPECT_GT(PixelsNear(run(200), 230, 89, 77), 100);   // a label of 0 hit points
}

}  // namespace
