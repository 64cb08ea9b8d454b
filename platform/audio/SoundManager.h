#pragma once
// The sounds of one world (a world service): clips and prepared sound entries by name, the mixer,
// the playing sounds, and the pause of all audio. Sounds advance on real time (the game's time
// scale does not touch them); while audio is paused nothing advances, sounds started meanwhile
// included. Without a sound device the same model runs silently, so handles, loops and ends behave
// the same in tests and headless runs; StartOutput (the window run) opens the SDL device when
// there is one. Until recorded sounds exist, the entries "click" (UI), "hit" (SFX) and
// "music loop" (Music, looping) play synthesised clips.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundEntry.h"
#include "platform/audio/SoundHandle.h"

namespace platform {

class AudioOutput;
class World;

namespace detail {
struct Voice;
}

class SoundManager {
public:
    static constexpr int kSampleRate = AudioClip::kDefaultRate;
    // The oldest sound that does not loop makes way beyond this many.
    static constexpr int kMaxVoices = 32;

    explicit SoundManager(World& world);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The current world's sound manager.
    static SoundManager& Instance();

    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }

    void RegisterClip(std::string name, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
    void RegisterEntry(SoundEntry entry);
    const SoundEntry* FindEntry(std::string_view name) const;

    // An entry whose clip is unknown, or an unknown entry name, plays nothing (a warning, once) and
    // gives an empty handle.
    SoundHandle Play(const SoundEntry& entry);
    SoundHandle Play(std::string_view entryName);
    void StopAll();
    int PlayingCount() const;

    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    bool StartOutput();
    bool HasOutput() const { return output_ != nullptr; }
    // Mixes the next frames of every playing sound into `out` (mono; `out` may be null to only
    // advance them), as the frame loop does with the frame's real time.
    void Mix(float* out, int frames);

private:
    void Tick();
    void WarnOnce(const std::string& key, const std::string& text);

    World& world_;
    int systemId_;
    AudioMixer mixer_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_map<std::string, SoundEntry> entries_;
    std::vector<std::shared_ptr<detail::Voice>> voices_;
    bool paused_ = false;
    double pendingFrames_ = 0;
    std::unique_ptr<AudioOutput> output_;
    std::vector<float> buffer_;
    std::unordered_set<std::string> warned_;
};

}  // namespace platform
