#pragma once
// Handle of a playing sound, returned by SoundManager::Play. The sound's volume (0..1), pitch and
// loop flag can be changed while it plays, and it can be stopped. Once the sound has ended (a clip
// that does not loop plays through) or was stopped, the handle reads not alive and ignores changes;
// an empty handle behaves the same.

#include <memory>
#include <string>

namespace platform {

namespace detail {
struct Voice;
}

class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(std::weak_ptr<detail::Voice> voice) : voice_(std::move(voice)) {}

    bool Alive() const;
    float Volume() const;
    void SetVolume(float volume);
    float Pitch() const;
    // Playback speed: 2 is an octave up and twice as fast (kept within 0.05 .. 3).
    void SetPitch(float pitch);
    bool Loop() const;
    void SetLoop(bool loop);
    // Seconds into the clip.
    double Time() const;
    // The name of the entry it plays; empty for a dead handle.
    std::string EntryName() const;
    void Stop();

    bool operator==(const SoundHandle& o) const { return voice_.lock() == o.voice_.lock(); }

private:
    std::shared_ptr<detail::Voice> Live() const;
    std::weak_ptr<detail::Voice> voice_;
};

}  // namespace platform
