/*
 * Drives a world frame by frame, headless or in an SDL window, and returns 0 when the run went
 * well or 1 when it failed. The headless loop steps by a fixed time without waiting and installs a
 * backend only when pictures are wanted. The window loop feeds SDL events into Input, steps by the
 * measured time and may sleep to hold a frame rate. Both leave drawing to RenderService, whose
 * Draw-phase system runs inside World::Step.
 */
#include "platform/render/Runner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "platform/services/Application.h"

namespace platform {
namespace {

// Letters, 1 to 9 and F1 to F12 are mapped by offset, so Key must list each of these runs without
// gaps and in SDL's order: SDL_SCANCODE_C is 2 past A and becomes Key::A + 2. Scancodes name key
// positions, not the letters of the current layout. Keys without a mapping give Key::None.
Key KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, so it falls outside the range above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

// Maps the face buttons by position, so the one SDL calls A is South. For an unmapped button `ok`
// turns false and the returned South is only a filler, so callers must test `ok` first.
PadButton PadFromSdl(Uint8 b, bool& ok) {
    ok = true;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            ok = false;
            return PadButton::South;
    }
}

// Feeds window events into the world's input; false when the window was closed.
bool PumpEvents(World& world, SdlRenderBackend& backend, std::vector<SDL_GameController*>& pads) {
    auto& input = world.Service<Input>();
    auto& render = world.Service<RenderService>();
    SDL_Event e;
    bool open = true;
    Vec2 logical = render.ScreenSize();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on draining the queue, so events behind the quit still reach
                // Input.
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeated key-downs are skipped, so holding a key sends one press.
                if (!e.key.repeat)
                    input.SetKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                input.AddText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Motion and button events keep their position in different union members. SDL
                // counts y downwards and Input gets it upwards: at height 720 a pointer at y 20
                // becomes 700.
                int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                // With a logical size set, SDL already reports logical coordinates.
                input.SetMousePosition({static_cast<float>(mx), logical.y - static_cast<float>(my)});
                if (e.type != SDL_MOUSEMOTION) {
                    // Left is 0 and right is 1; extra buttons share 2 with the middle one.
                    int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                                 : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                       : 2;
                    input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                input.AddMouseScroll(static_cast<float>(e.wheel.y));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // A pad that cannot be opened is left out, and the connected flag follows the
                // list, whose handles RunWindow closes at the end.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads.push_back(c);
                input.SetPadConnected(!pads.empty());
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                bool ok;
                PadButton b = PadFromSdl(e.cbutton.button, ok);
                // Unmapped buttons are dropped here, or they would all read as South.
                if (ok) input.SetPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                // Positive values end at 32767, so 16384 becomes about 0.5. The trigger axes match
                // none of the tests below.
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.SetPadAxis(PadAxis::LeftX, v);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.SetPadAxis(PadAxis::LeftY, v);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) input.SetPadAxis(PadAxis::RightX, v);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) input.SetPadAxis(PadAxis::RightY, v);
                break;
            }
            default:
                break;
        }
    }
    (void)backend;
    return open;
}

int RunHeadless(World& world, const RunOptions& o) {
    auto& render = world.Service<RenderService>();
    render.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    render.SetDrawEveryFrame(false);
    // A negative count means 600 frames; a screenshot frame of 0 or less means the last frame.
    int frames = o.frames >= 0 ? o.frames : 600;
    int shotFrame = o.screenshotFrame > 0 ? o.screenshotFrame : frames;
    // With neither a screenshot nor `offscreen` asked for, the run installs no backend, and
    // RenderService's Draw step does nothing without one.
    if (!o.screenshotPath.empty() || o.offscreen) {
        auto backend = SdlRenderBackend::CreateOffscreen(o.width, o.height, world.Service<TextEngine>(),
                                                         world.Service<SpriteLibrary>(),
                                                         world.GetResources().Folder().string());
        if (!backend) return 1;
        render.SetBackend(std::move(backend));
    }
    auto& app = world.Service<Application>();
    for (int f = 1; f <= frames && !app.QuitRequested(); ++f) {
        // Frames count from 1, and the request comes before Step because the Draw phase inside it
        // uses it up.
        if (!o.screenshotPath.empty() && f == shotFrame) render.RequestScreenshot(o.screenshotPath);
        world.Step(World::kHeadlessFrame);
    }
    // Checked after the run: with 600 frames and a screenshot frame of 700 the frames are stepped
    // first, then the run fails.
    if (!o.screenshotPath.empty() && shotFrame > frames) {
        Log::Error("The screenshot frame " + std::to_string(shotFrame) + " is after the last frame");
        return 1;
    }
    Log::Info("Headless run ended after " + std::to_string(world.GetTime().FrameCount()) + " frames (" +
              std::to_string(world.GetTime().RealtimeSinceStartup()) + " s of game time)");
    return 0;
}

int RunWindow(World& world, const RunOptions& o) {
    // SDL reads this hint when a texture is created, so it comes before the backend loads its
    // pictures.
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
    // The service takes the backend over below; this pointer stays valid until SetBackend(nullptr)
    // destroys it.
    SdlRenderBackend* raw = backend.get();
    auto& render = world.Service<RenderService>();
    render.SetScreenSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    render.SetDrawEveryFrame(true);
    render.SetBackend(std::move(backend));
    SDL_StartTextInput();
    world.Service<SoundManager>().StartOutput();  // silent, as in headless runs, when there is no device
    std::vector<SDL_GameController*> pads;
    auto& app = world.Service<Application>();
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frame = 0;
    while (!app.QuitRequested()) {
        // Events go in before the step, so a press reaches the frame that follows it; a closed
        // window ends the run without another step.
        if (!PumpEvents(world, *raw, pads)) break;
        auto now = clock::now();
        // Real time between loop starts, including any sleep; the first frame gets almost zero.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        ++frame;
        if (!o.screenshotPath.empty() && frame == (o.screenshotFrame > 0 ? o.screenshotFrame : o.frames))
            render.RequestScreenshot(o.screenshotPath);
        world.Step(dt);
        if (o.frames >= 0 && frame >= o.frames) break;
        if (int fps = app.TargetFrameRate(); fps > 0) {
            // Counted from the start of the frame, so the work already done shortens the sleep: at
            // 60 frames per second with 5 ms of work about 11.7 ms remain. A time already past
            // returns at once.
            auto next =
                now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
    // The backend's textures, renderer and window must be destroyed and the pads closed while SDL
    // is still running, so SDL_Quit comes last.
    render.SetBackend(nullptr);
    for (auto* p : pads) SDL_GameControllerClose(p);
    SDL_Quit();
    return 0;
}

}  // namespace

int RunGame(World& world, const RunOptions& options) {
    world.Service<Application>().SetHeadless(options.headless);
    world.Service<Input>();  // input snapshots run every frame from now on
    return options.headless ? RunHeadless(world, options) : RunWindow(world, options);
}

}  // namespace platform
