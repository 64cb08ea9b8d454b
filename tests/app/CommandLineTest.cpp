/*
 * Checks how a list of arguments becomes the game's options. ParseCommandLine either gives
 * options, read through its result like a pointer, or gives nothing and puts the reason in error.
 * The tests cover a full set of flags, lists with a mistake in them, and the developer options
 * together with the help text from Usage.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using thornvale::ParseCommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    // --frames and --frame differ by one letter and take different values here, 120 and 60, so a
    // mix-up of the two shows.
    auto o = ParseCommandLine(
        {"--headless", "--frames", "120", "--screenshot", "out.png", "--frame", "60", "--data-dir", "/tmp/d",
         "--resources", "/tmp/r", "--seed", "7", "--developer", "--debug-physics", "--lang", "vi"},
        error);
    // Stops the test on a failure, since the lines below read through o.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->developer);
    EXPECT_TRUE(o->debugPhysics);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->screenshotFrame, 60);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->resourcesDir, "/tmp/r");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->language, "vi");
}

TEST(CommandLine, RejectsMistakesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reasonPart;
    };
    // Where one mistake could hide another, the list supplies the rest: --scene without a value
    // comes with --developer, so the refusal is about the value and not about the developer flag.
    // The last language case is one whole argument, refused for characters that no language code
    // has.
    for (const Case& c : std::vector<Case>{{{"--frames"}, "needs a value"},
                                           {{"--frames", "ten"}, "whole number"},
                                           {{"--frames", "-3"}, "whole number"},
                                           {{"--frame", "0"}, "counts from 1"},
                                           {{"--lang"}, "needs a value"},
                                           {{"--lang", ""}, "language code"},
                                           {{"--lang", "vi'; DROP TABLE ui; --"}, "language code"},
                                           {{"--scene", "foundation-demo"}, "developer option"},
                                           {{"--developer", "--scene"}, "needs a value"},
                                           {{"--developer", "--scene", ""}, "needs a scene name"},
                                           {{"--input", "play.txt"}, "add --headless"},
                                           {{"--headless", "--input"}, "needs a value"},
                                           {{"--headless", "--input", ""}, "needs a file name"},
                                           {{"--size", "1920"}, "width and height"},
                                           {{"--size", "1920x"}, "width and height"},
                                           {{"--size", "100x100"}, "from 320x180"},
                                           {{"--size", "-1920x1080"}, "width and height"},
                                           {{"--screenshot", ""}, "--screenshot needs a file name"},
                                           {{"--data-dir", ""}, "--data-dir needs a folder"},
                                           {{"--fly"}, "unknown option"}}) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        // Just a part of the message is compared, so the wording around it may change.
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    }
}

TEST(CommandLine, TheStartSceneIsADeveloperOptionListedOnlyForDevelopers) {
    std::string error;
    // --scene comes before --developer, so the check for the developer flag must not depend on the
    // order.
    auto o = ParseCommandLine({"--scene", "foundation-demo", "--developer"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "foundation-demo");
    EXPECT_EQ(thornvale::Usage().find("--scene"), std::string::npos);
    EXPECT_NE(thornvale::Usage(true).find("--scene NAME"), std::string::npos);
}

TEST(CommandLine, TheInputScriptAndTheScreenSizeAreDeveloperToolsForHeadlessRuns) {
    std::string error;
    // Both options are accepted here without --developer, although the plain help leaves --input
    // out.
    auto o = ParseCommandLine({"--headless", "--input", "menu.txt", "--size", "1920x1080"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->input, "menu.txt");
    EXPECT_EQ(o->width, 1920);
    EXPECT_EQ(o->height, 1080);
    // An empty list is valid and gives the default size.
    auto plain = ParseCommandLine({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 1280);
    EXPECT_EQ(plain->height, 720);
    EXPECT_EQ(thornvale::Usage().find("--input"), std::string::npos);
    for (const char* listed :
         {"--input FILE", "expect-text", "hold NAME SECONDS", "clock YYYY-MM-DD", "--size WxH"})
        EXPECT_NE(thornvale::Usage(true).find(listed), std::string::npos) << listed;
}
