// thornvale: the game's executable. Parses the command line, builds the world, registers the game's
// scenes and templates and runs it in a window or headless.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FoundationDemoScene.h"
#include "app/IntroScene.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsDebugView.h"
#include "platform/render/Runner.h"
#include "platform/services/Application.h"
#include "platform/ui/TestServiceOverlays.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = thornvale::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "thornvale: %s\n\n%s", error.c_str(), thornvale::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", thornvale::Usage(options->developer).c_str());
        return 0;
    }

    platform::WorldOptions worldOptions;
    worldOptions.dataFolder = options->dataDir;
    worldOptions.resourcesFolder = options->resourcesDir;
    if (options->seed) worldOptions.seed = *options->seed;
    platform::World world(worldOptions);
    // The folder is taken for the whole run before anything reads or writes in it: a second game on
    // the same folder, or a folder where nothing can be stored, stops here.
    try {
        world.DataFolder();
    } catch (const platform::DataFolderError& e) {
        std::fprintf(stderr, "thornvale: %s\n", e.what());
        return 1;
    }
    world.Service<platform::Application>().SetDeveloperMode(options->developer);

    if (options->debugPhysics) platform::EnablePhysicsDebugView(world);
    // Test adverts and test purchases ask the player on screen; headless runs have no one to ask.
    if (!options->headless) platform::InstallTestServiceOverlays(world);

    thornvale::RegisterIntroScene(world, {options->language});
    if (options->developer) thornvale::RegisterFoundationDemoScenes(world);
    const std::string start = options->scene.empty() ? std::string("Intro") : options->scene;
    if (!world.Scenes().IsRegistered(start)) {
        std::fprintf(stderr, "thornvale: there is no scene '%s' (developer scenes: %s)\n", start.c_str(),
                     thornvale::kFoundationDemoScene);
        return 2;
    }
    world.Scenes().LoadScene(start);

    platform::RunOptions run;
    run.headless = options->headless;
    run.frames = options->frames;
    run.screenshotPath = options->screenshot;
    run.screenshotFrame = options->screenshotFrame;
    return platform::RunGame(world, run);
}
