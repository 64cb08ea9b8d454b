#pragma once
// Turns SDL's keyboard, text, mouse and game-controller events into the raw state of a world's
// Input, and keeps open the controllers SDL reports while it lives. The window loop hands it every
// event it polls; tests hand it events they make.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <vector>

namespace platform {

class Input;

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // False for events that are not input (a quit, a window event). `screenHeight` is the height
    // in the window's logical pixels: SDL counts the pointer's y from the top, Input from the bottom.
    bool Handle(const SDL_Event& event, float screenHeight);

private:
    Input& input_;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace platform
