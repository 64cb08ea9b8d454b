// thornvale: the game's executable. Parses the command line, builds the world, registers the game's
// scenes and templates and runs it in a window or headless.

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FoundationDemoScene.h"
#include "app/InputScript.h"
#include "app/IntroScene.h"
#include "app/Runner.h"
#include "battle/sandbox/BattleSandboxScene.h"
#include "battle/skills/UseSkillWhenUnlockHelper.h"
#include "enemies/gallery/MonsterGalleryScene.h"
#include "enemies/templates/EnemyTemplates.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsDebugView.h"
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

    std::optional<thornvale::InputScript> script;
    if (!options->input.empty()) {
        script = thornvale::InputScript::Load(options->input, error);
        if (!script) {
            std::fprintf(stderr, "thornvale: %s\n", error.c_str());
            return thornvale::InputScript::kScriptMistake;
        }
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
    // The hero's stats count the unlocked stat-granting skills through the battle's routine.
    UseSkillWhenUnlockHelper::Register(world);

    if (options->debugPhysics) platform::EnablePhysicsDebugView(world);
    // Test adverts and test purchases ask the player on screen; headless runs have no one to ask.
    if (!options->headless) platform::InstallTestServiceOverlays(world);

    thornvale::RegisterIntroScene(world, {options->language});
    // The monsters' templates come first: developer scenes fill in stand-ins only where none is.
    EnemyTemplates::Register(world);
    if (options->developer) {
        thornvale::RegisterFoundationDemoScenes(world);
        BattleSandbox::Register(world);
        MonsterGallery::Register(world);
    }
    const std::string start = options->scene.empty() ? std::string("Intro") : options->scene;
    if (!world.Scenes().IsRegistered(start)) {
        std::fprintf(stderr, "thornvale: there is no scene '%s' (developer scenes: %s, %s, %s)\n",
                     start.c_str(), thornvale::kFoundationDemoScene, BattleSandbox::kSceneName,
                     MonsterGallery::kSceneName);
        return 2;
    }
    world.Scenes().LoadScene(start);

    thornvale::RunOptions run;
    run.headless = options->headless;
    run.frames = options->frames;
    run.screenshotPath = options->screenshot;
    run.screenshotFrame = options->screenshotFrame;
    run.width = options->width;
    run.height = options->height;
    if (!script) return thornvale::RunGame(world, run);

    // The script decides how long the run lasts (--frames still caps it).
    if (run.frames < 0) run.frames = INT_MAX - 1;
    run.offscreen = script->TakesScreenshots();
    script->Start(world);
    int status = thornvale::RunGame(world, run);
    if (status != 0) return status;
    if (script->Failure() != 0) {
        std::fprintf(stderr, "thornvale: %s\n", script->FailureMessage().c_str());
        return script->Failure();
    }
    if (!script->Finished()) {
        std::fprintf(stderr,
                     "thornvale: the run stopped after %d frames, before the input script's line %d\n",
                     run.frames, script->CurrentLine());
        return 1;
    }
    return 0;
}
