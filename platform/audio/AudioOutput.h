#pragma once
// The sound device, through SDL2 audio: mono float samples queued from the main thread (no audio
// callback, so the sound model needs no locks). Open gives nothing when there is no device.

#include <cstdint>
#include <memory>

namespace platform {

class AudioOutput {
public:
    static std::unique_ptr<AudioOutput> Open(int sampleRate);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int SampleRate() const { return rate_; }
    // Frames waiting in the device's queue.
    int QueuedFrames() const;
    void Queue(const float* samples, int frames);

private:
    AudioOutput(uint32_t device, int rate) : device_(device), rate_(rate) {}
    uint32_t device_;
    int rate_;
};

}  // namespace platform
