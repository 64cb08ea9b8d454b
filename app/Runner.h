#pragma once
// Runs a world as a game: in an SDL window on the steady clock, or headless on simulated time
// (fixed 1/60 s frames), optionally saving a screenshot of one frame.

#include <string>

namespace platform {
class World;
}

namespace thornvale {

struct RunOptions {
    bool headless = false;
    int frames = -1;  // stop after this many frames; -1: until the player quits (headless: 600)
    std::string screenshotPath;
    int screenshotFrame = -1;  // frame number (1 = the first frame) of the screenshot; -1: the last
    bool offscreen = false;    // headless: draw into an off-screen surface (screenshots taken in the run)
    int width = 1280;
    int height = 720;
    std::string title = "Thornvale";
};

// Returns the process exit code.
int RunGame(platform::World& world, const RunOptions& options);

}  // namespace thornvale
