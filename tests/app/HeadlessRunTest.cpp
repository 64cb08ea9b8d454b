#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/World.h"
#include "platform/services/Preferences.h"
#include "tests/support/TestWorld.h"

namespace {

struct Run {
    int status;
    std::string output;
};

// The executable with the arguments, its own data folder of the environment kept inside `dir`.
Run Thornvale(const thornvale::test::TempDir& dir, const std::string& args) {
    std::string log = (dir.Path() / "run.txt").string();
    std::string cmd = "XDG_DATA_HOME=" + (dir.Path() / "xdg").string() + " " +
                      std::string(THORNVALE_BIN_DIR) + "/thornvale " + args + " > " + log + " 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(log);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(in), {})};
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pixels of the title's warm yellow letters, and of the subtitle's light grey ones just under it.
struct TitleTexts {
    int title = -1;
    int subtitle = -1;
};
TitleTexts CountTitleTexts(const std::string& png) {
    TitleTexts out;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return out;
    out = {0, 0};
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 180; y < 370; ++y)
        for (int x = 300; x < 980; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            if (y < 300 && p[0] > 200 && p[1] > 170 && p[2] < 170) ++out.title;
            if (y >= 320 && p[0] > 180 && p[1] > 180 && p[2] > 190) ++out.subtitle;
        }
    SDL_FreeSurface(s);
    return out;
}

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

TEST(HeadlessRun, ADamagedPasswordEntryStillShowsTheTitleTexts) {
    thornvale::test::TempDir dir;
    const auto data = dir.Path() / "data";
    ASSERT_EQ(Thornvale(dir, "--headless --frames 5 --data-dir " + data.string()).status, 0);
    // Every stored password entry damaged, in the preferences and in their copy.
    for (const char* file : {platform::Preferences::kFileName, "passwords.json"}) {
        auto entries = nlohmann::json::parse(Read(data / file));
        ASSERT_FALSE(entries.empty()) << file;
        for (auto& [key, value] : entries.items()) value = "garbage";
        std::ofstream(data / file, std::ios::trunc) << entries.dump();
    }
    const std::string png = (dir.Path() / "out.png").string();
    auto run = Thornvale(dir, "--headless --frames 60 --screenshot " + png + " --data-dir " + data.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("could not be decrypted; a new password replaces it"), std::string::npos)
        << run.output;
    TitleTexts texts = CountTitleTexts(png);
    EXPECT_GT(texts.title, 2000);
    EXPECT_GT(texts.subtitle, 800);
}

TEST(HeadlessRun, WhatCannotRunStopsWithANonZeroStatusAndItsReason) {
    thornvale::test::TempDir dir;
    // A game already running on a folder: its world holds it, with a preference it wrote.
    const std::string held = (dir.Path() / "held").string();
    platform::WorldOptions options;
    options.dataFolder = held;
    platform::World running(options);
    running.Service<platform::Preferences>().SetString("progress", "kept");
    ASSERT_TRUE(running.Service<platform::Preferences>().Save());
    const std::string heldPreferences = Read(std::filesystem::path(held) / platform::Preferences::kFileName);

    const std::string data = " --data-dir " + (dir.Path() / "data").string();
    struct Case {
        const char* name;
        std::string args;
        int status;
        std::string reported;
    };
    const Case cases[] = {
        {"a screenshot that cannot be written",
         "--headless --frames 3 --screenshot " + (dir.Path() / "no/such/folder/out.png").string() + data, 1,
         "The screenshot could not be saved to " + (dir.Path() / "no/such/folder/out.png").string()},
        {"a screenshot into a folder's name", "--headless --frames 3 --screenshot " + dir.Str() + data, 1,
         "The screenshot could not be saved to " + dir.Str()},
        {"an empty screenshot name", "--headless --frames 3 --screenshot ''" + data, 2,
         "--screenshot needs a file name"},
        {"an empty data folder name", "--headless --frames 3 --data-dir ''", 2, "--data-dir needs a folder"},
        {"a fresh folder where nothing can be stored", "--headless --frames 3 --data-dir /proc", 1,
         "Nothing can be stored in the data folder /proc"},
        {"a data folder another game uses", "--headless --frames 3 --data-dir " + held, 1,
         "The data folder " + held + " is in use by another running game, process "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Thornvale(dir, c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "xdg")) << "an empty name fell back to a folder";
    EXPECT_EQ(Read(std::filesystem::path(held) / platform::Preferences::kFileName), heldPreferences);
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
