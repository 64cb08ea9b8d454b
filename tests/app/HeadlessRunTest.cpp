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
    std::string cmd = std::string(THORNVALE_BIN_DIR) + "/thornvale --headless --frames 120 --screenshot " + png +
                      " --frame 60 --data-dir " + (dir.Path() / "data").string() + " > /dev/null 2>&1";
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
