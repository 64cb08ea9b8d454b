/*
 * Opens the default sound device through SDL and feeds it by queueing samples. Open starts the
 * audio subsystem and the destructor stops it again, so each output holds one start of its own.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioOutput> AudioOutput::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // With no allowed changes SDL converts from the wanted format itself, so have needs no
    // checking.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so queued samples would not play without this.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioOutput>(new AudioOutput(device, sampleRate));
}

AudioOutput::~AudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioOutput::QueuedFrames() const {
    // One mono frame is one float, so 4096 queued bytes are 1024 frames.
    return static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
}

void AudioOutput::Queue(const float* samples, int frames) {
    if (frames > 0) SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * sizeof(float)));
}

}  // namespace platform
