/*
 * Runs a world frame by frame until the frame limit or a quit request and turns the outcome into
 * an exit code. RunGame records the mode in the Application service, then hands over to one of two
 * loops. The headless loop feeds World::Step a fixed time step and draws off screen only on
 * demand, while the window loop pumps SDL events first and steps by measured time. Both request a
 * screenshot just before the step of its frame and return 1 if saving one failed.
 */
#include "app/Runner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "platform/services/Application.h"

namespace thornvale {

using namespace platform;

namespace {

// Feeds window events into the world's input; false when the window was closed.
bool PumpEvents(World& world, SdlInput& input) {
    const float screenHeight = world.Service<RenderService>().ScreenSize().y;
    SDL_Event e;
    // A quit event only clears the flag, so the events queued behind it are still drained and
    // handled before the caller sees false.
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            open = false;
        else
            input.Handle(e, screenHeight);
    }
    return open;
}

int RunHeadless(World& world, const RunOptions& o) {
    auto& render = world.Service<RenderService>();
    render.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    render.SetDrawEveryFrame(false);
    int frames = o.frames >= 0 ? o.frames : 600;
    // Without a screenshot frame the last frame is taken: with no limit given either, both numbers
    // are 600.
    int shotFrame = o.screenshotFrame > 0 ? o.screenshotFrame : frames;
    if (!o.screenshotPath.empty() || o.offscreen) {
        auto backend = SdlRenderBackend::CreateOffscreen(o.width, o.height, world.Service<TextEngine>(),
                                                         world.Service<SpriteLibrary>(),
                                                         world.GetResources().Folder().string());
        if (!backend) return 1;
        render.SetBackend(std::move(backend));
    }
    auto& app = world.Service<Application>();
    // Frames count from 1 to match shotFrame, so a limit of 0 plays none.
    for (int f = 1; f <= frames && !app.QuitRequested(); ++f) {
        if (!o.screenshotPath.empty() && f == shotFrame) render.RequestScreenshot(o.screenshotPath);
        world.Step(World::kHeadlessFrame);
    }
    // A shot frame of 700 in a 600-frame run is never reached by the loop, so the run fails
    // instead of ending without its picture.
    if (!o.screenshotPath.empty() && shotFrame > frames) {
        Log::Error("The screenshot frame " + std::to_string(shotFrame) + " is after the last frame");
        return 1;
    }
    if (render.FailedScreenshots() > 0) return 1;
    Log::Info("Headless run ended after " + std::to_string(world.GetTime().FrameCount()) + " frames (" +
              std::to_string(world.GetTime().RealtimeSinceStartup()) + " s of game time)");
    return 0;
}

int RunWindow(World& world, const RunOptions& o) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError() + "; run with --headless");
        return 1;
    }
    auto backend = SdlRenderBackend::CreateWindow(o.title, o.width, o.height, world.Service<TextEngine>(),
                                                  world.Service<SpriteLibrary>(),
                                                  world.GetResources().Folder().string());
    if (!backend) {
        SDL_Quit();
        return 1;
    }
    auto& render = world.Service<RenderService>();
    render.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    render.SetDrawEveryFrame(true);
    render.SetBackend(std::move(backend));
    SDL_StartTextInput();
    world.Service<SoundManager>().StartOutput();  // silent, as in headless runs, when there is no device
    {
        SdlInput input(world.Service<Input>());  // closes its controllers before SDL quits
        auto& app = world.Service<Application>();
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        int frame = 0;
        while (!app.QuitRequested()) {
            if (!PumpEvents(world, input)) break;
            auto now = clock::now();
            // The step is the real time since the previous frame began, including any sleep; the
            // first one is close to zero.
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            ++frame;
            if (!o.screenshotPath.empty() && frame == (o.screenshotFrame > 0 ? o.screenshotFrame : o.frames))
                render.RequestScreenshot(o.screenshotPath);
            world.Step(dt);
            // Checked after the step, so a limit of 0 still plays one frame here.
            if (o.frames >= 0 && frame >= o.frames) break;
            // The deadline counts from the start of the frame, so the work done is part of it: at
            // 50 fps a frame has 20 ms, and a 12 ms step leaves about 8 ms of sleep. A late frame
            // does not wait, and a rate of 0 or less means no cap here.
            if (int fps = app.TargetFrameRate(); fps > 0) {
                auto next = now + std::chrono::duration_cast<clock::duration>(
                                      std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(next);
            }
        }
    }
    // The world outlives this function, so the backend is taken out of it while SDL is still
    // running.
    render.SetBackend(nullptr);
    SDL_Quit();
    return render.FailedScreenshots() > 0 ? 1 : 0;
}

}  // namespace

int RunGame(World& world, const RunOptions& options) {
    world.Service<Application>().SetHeadless(options.headless);
    world.Service<Input>();  // input snapshots run every frame from now on
    return options.headless ? RunHeadless(world, options) : RunWindow(world, options);
}

}  // namespace thornvale
