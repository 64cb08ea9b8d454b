#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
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

// Counts the pixels of a screenshot's rows [yFrom, yTo) that a test of their colour accepts.
template <class Accept>
int CountPixels(const std::string& png, Accept accept, int yFrom = 0, int yTo = 1 << 30) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    int count = 0;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = std::max(0, yFrom); y < std::min(s->h, yTo); ++y)
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            if (accept(p[0], p[1], p[2])) ++count;
        }
    SDL_FreeSurface(s);
    return count;
}

// The developer scene of the interface foundation: at frame 150 the question is open over the popup,
// its green yes button showing (the only green of the frame); by frame 230 the loading panel's gold bar
// has filled (the bar's rows, near the bottom of the 720-pixel frame).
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
    auto green = [](int r, int g, int b) { return g > r + 50 && g > b + 50; };
    auto gold = [](int r, int g, int b) { return r > 170 && g > 120 && b < 130 && r > b + 80; };
    EXPECT_GT(CountPixels(run(150), green), 5000);            // the yes button
    EXPECT_GT(CountPixels(run(230), gold, 615, 650), 10000);  // the loading bar's fill
    // Without --developer the scene is refused.
    std::string cmd = std::string(THORNVALE_BIN_DIR) + "/thornvale --scene foundation-demo > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

namespace {

// The battle's developer scene: by frame 60 the turret's bullets (pale cyan) fly at the first turn's
// zombies; by frame 160 a zombie lies dying, its hit points shown in red.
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
    auto near = [](int r, int g, int b) {
        return [=](int pr, int pg, int pb) {
            return std::abs(pr - r) < 12 && std::abs(pg - g) < 12 && std::abs(pb - b) < 12;
        };
    };
    EXPECT_GT(CountPixels(run(60), near(140, 242, 255)), 40);  // bullets (the view is 20 units high)
    EXPECT_GT(CountPixels(run(160), near(230, 89, 77)), 100);  // a label of 0 hit points
}

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the game's executable headless in the foundation demo with an input script.
Outcome RunScript(const thornvale::test::TempDir& dir, const std::string& name, const std::string& script) {
    const auto file = dir.Path() / (name + ".txt");
    {
        std::ofstream out(file);
        out << script;
    }
    const auto log = dir.Path() / (name + ".log");
    std::string cmd = std::string(THORNVALE_BIN_DIR) +
                      "/thornvale --developer --scene foundation-demo --headless --input " + file.string() +
                      " --data-dir " + (dir.Path() / "data").string() + " > " + log.string() + " 2>&1";
    Outcome o;
    int status = std::system(cmd.c_str());
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    o.output = text.str();
    return o;
}

// A script plays the demo as a player would: the popup's close button, the question's answer and the
// loading panel into the next scene, with pictures on the way; the run ends with the script.
TEST(HeadlessRun, AnInputScriptPlaysTheGameAndChecksWhatItShows) {
    thornvale::test::TempDir dir;
    const std::string shot = (dir.Path() / "shots" / "arrived.png").string();
    Outcome ok = RunScript(dir, "play",
                           "wait 0.6\n"
                           "expect-text \"Popup Foundation Demo\"\n"
                           "press \"popup foundation demo/Panel/Button Close\"\n"
                           "wait 3.5\n"
                           "expect-text \"This scene was loaded behind the loading panel\"\n"
                           "screenshot " +
                               shot + "\n");
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(ok.output.find("Headless run ended after"), std::string::npos);

    Outcome missing = RunScript(dir, "missing",
                                "wait 0.6\nexpect-text \"Popup Foundation Demo\"\n"
                                "expect-text \"A line nobody wrote\"\n");
    EXPECT_EQ(missing.status, 3) << missing.output;
    EXPECT_NE(missing.output.find("input script line 3: no visible label shows \"A line nobody wrote\""),
              std::string::npos)
        << missing.output;

    Outcome broken = RunScript(dir, "broken", "wait 0.5\nwiat 2\n");
    EXPECT_EQ(broken.status, 2) << broken.output;
    EXPECT_NE(broken.output.find("line 2: unknown command 'wiat'"), std::string::npos) << broken.output;
}

}  // namespace
