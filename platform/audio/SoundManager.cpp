/*
 * Turns sound entries into voices and mixes those voices into blocks of samples once per frame.
 * Play finds the entry and its clip and appends a voice; Tick converts real time into a number of
 * frames and passes it to Mix, which advances each voice, adds its samples and flags the ones that
 * ended. Handles see the same voices through weak pointers, so the stopped flag is what tells
 * them, the mixer and the count that a sound is over.
 */
#include "platform/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SynthSounds.h"
#include "platform/audio/Voice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {
// Sound runs after the frame is drawn.
constexpr int kAudioSystemOrder = 1000;
// The device's queue is kept between these (seconds): enough not to starve, little enough to
// keep the delay between a click and its sound short.
constexpr double kMinQueued = 0.04;
constexpr double kMaxQueued = 0.15;
}  // namespace

SoundManager::SoundManager(World& world) : world_(world) {
    systemId_ = world_.AddSystem(
        FramePhase::Draw, [this] { Tick(); }, kAudioSystemOrder);
    RegisterClip("click", SynthSounds::Click());
    RegisterClip("hit", SynthSounds::Hit());
    RegisterClip("music loop", SynthSounds::MusicLoop());
    RegisterEntry({"click", "click", AudioGroup::UI, 0.8f, 1, false});
    RegisterEntry({"hit", "hit", AudioGroup::SFX, 1, 1, false});
    RegisterEntry({"music loop", "music loop", AudioGroup::Music, 0.7f, 1, true});
}

SoundManager::~SoundManager() {
    // The registered callback captures this, so it has to go before the manager does.
    world_.RemoveSystem(systemId_);
}

SoundManager& SoundManager::Instance() {
    return World::Current().Service<SoundManager>();
}

void SoundManager::RegisterClip(std::string name, std::shared_ptr<const AudioClip> clip) {
    // A null clip is ignored and leaves an earlier one in place. Replacing a clip does not disturb
    // playing voices, which share ownership of the old one.
    if (clip) clips_[std::move(name)] = std::move(clip);
}

std::shared_ptr<const AudioClip> SoundManager::FindClip(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

void SoundManager::RegisterEntry(SoundEntry entry) {
    std::string name = entry.name;
    entries_[std::move(name)] = std::move(entry);
}

// The pointer leads into the map: it survives later insertions, but registering the same name
// again overwrites the entry behind it.
const SoundEntry* SoundManager::FindEntry(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
}

void SoundManager::WarnOnce(const std::string& key, const std::string& text) {
    // The key prefixes used by the callers, "entry:" and "clip:", keep an entry and a clip of the
    // same name from suppressing each other's warning.
    if (warned_.insert(key).second) Log::Warning(text);
}

SoundHandle SoundManager::Play(std::string_view entryName) {
    if (const SoundEntry* e = FindEntry(entryName)) return Play(*e);
    WarnOnce("entry:" + std::string(entryName), "No sound entry named '" + std::string(entryName) + "'");
    return {};
}

SoundHandle SoundManager::Play(const SoundEntry& entry) {
    auto clip = FindClip(entry.clip);
    if (!clip) {
        WarnOnce("clip:" + entry.clip,
                 "Sound entry '" + entry.name + "' names no known clip '" + entry.clip + "'");
        return {};
    }
    // Voices that are already stopped must not count towards the limit, or a live sound could be
    // cut for nothing.
    std::erase_if(voices_, [](const auto& v) { return v->stopped; });
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        // New voices are appended, so the first match is the oldest. If all of them loop, the
        // oldest loop gives way.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v->loop; });
        if (oldest == voices_.end()) oldest = voices_.begin();
        (*oldest)->stopped = true;
        voices_.erase(oldest);
    }
    auto v = std::make_shared<detail::Voice>();
    v->clip = std::move(clip);
    v->entry = entry.name;
    v->group = entry.group;
    // NaN is replaced first because its comparisons are false, so the clamp would not catch it.
    v->volume = std::clamp(std::isnan(entry.volume) ? 1.0f : entry.volume, 0.0f, 1.0f);
    v->pitch = std::clamp(std::isnan(entry.pitch) ? 1.0f : entry.pitch, 0.05f, 3.0f);
    v->loop = entry.loop;
    voices_.push_back(v);
    return SoundHandle{v};
}

void SoundManager::StopAll() {
    for (auto& v : voices_) v->stopped = true;
    voices_.clear();
}

int SoundManager::PlayingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v->stopped; }));
}

bool SoundManager::StartOutput() {
    if (!output_) output_ = AudioOutput::Open(kSampleRate);
    return output_ != nullptr;
}

void SoundManager::Mix(float* out, int frames) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + frames, 0.0f);
    for (auto& v : voices_) {
        if (v->stopped) continue;
        const auto& samples = v->clip->Samples();
        const double length = static_cast<double>(samples.size());
        // Clips made at another rate play at their own speed.
        const double step = v->pitch * static_cast<double>(v->clip->SampleRate()) / kSampleRate;
        if (!out) {
            // Without a buffer the block is one jump; the end test below then wraps or stops the
            // voice.
            v->position += step * frames;
        } else {
            const float gain = v->volume * mixer_.Gain(v->group);
            for (int i = 0; i < frames; ++i) {
                if (v->position >= length) {
                    if (!v->loop) break;
                    // The remainder keeps the fraction past the end, so a loop does not drift:
                    // position 100.5 in a clip of 100 frames goes on at 0.5.
                    v->position = std::fmod(v->position, length);
                }
                size_t a = static_cast<size_t>(v->position);
                // Linear interpolation between neighbours: position 2.25 takes three quarters of
                // sample 2 and one quarter of sample 3. After the last sample a loop blends into
                // sample 0, while other sounds hold the last value.
                size_t b = a + 1 < samples.size() ? a + 1 : (v->loop ? 0 : a);
                float f = static_cast<float>(v->position - static_cast<double>(a));
                out[i] += gain * (samples[a] + (samples[b] - samples[a]) * f);
                v->position += step;
            }
        }
        // Tested again after the block, since its last step may have reached the end; otherwise a
        // finished sound would count as playing until the next block.
        if (v->position >= length) {
            if (v->loop)
                v->position = std::fmod(v->position, length);
            else
                v->stopped = true;
        }
    }
    std::erase_if(voices_, [](const auto& v) { return v->stopped; });
    if (out)
        for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SoundManager::Tick() {
    std::erase_if(voices_, [](const auto& v) { return v->stopped; });
    // Leaving before time is added means that a pause builds up no backlog to catch up on.
    if (paused_) return;
    pendingFrames_ += world_.GetTime().UnscaledDeltaTime() * kSampleRate;
    int frames = static_cast<int>(pendingFrames_);
    // The fraction is carried over: 735.5 frames mix 735 now and leave 0.5 for the next tick, so
    // rounding never adds up.
    pendingFrames_ -= frames;
    if (!output_) {
        Mix(nullptr, frames);
        return;
    }
    int queued = output_->QueuedFrames();
    // Too far ahead (slow frames got their sound already): this frame's sound is dropped rather
    // than delaying everything after it. Starving: pad up to the minimum.
    if (queued > kMaxQueued * kSampleRate) {
        Mix(nullptr, frames);
        return;
    }
    // With 0.01 s queued the second term is 0.03 s, so a frame of 0.016 s still mixes 0.03 s. With
    // enough queued that term is small or negative and the frame's own length wins.
    int wanted = std::max(frames, static_cast<int>(kMinQueued * kSampleRate) - queued);
    buffer_.resize(static_cast<size_t>(wanted));
    Mix(buffer_.data(), wanted);
    output_->Queue(buffer_.data(), wanted);
}

}  // namespace platform
