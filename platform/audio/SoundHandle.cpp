/*
 * Reads and changes a voice owned by the sound manager through a weak pointer, so a handle does
 * not keep its sound in memory. Each method here goes through Live, which is why a dead handle
 * reads as zero, false or empty.
 */
#include "platform/audio/SoundHandle.h"

#include <cmath>

#include "platform/audio/Voice.h"

namespace platform {

// A voice may be flagged stopped before the manager erases it, so the flag is tested as well as
// the lock.
std::shared_ptr<detail::Voice> SoundHandle::Live() const {
    auto v = voice_.lock();
    return v && !v->stopped ? v : nullptr;
}

bool SoundHandle::Alive() const {
    return Live() != nullptr;
}

float SoundHandle::Volume() const {
    auto v = Live();
    return v ? v->volume : 0.0f;
}

void SoundHandle::SetVolume(float volume) {
    if (auto v = Live())
        v->volume = std::isnan(volume) ? 0.0f : (volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume));
}

float SoundHandle::Pitch() const {
    auto v = Live();
    return v ? v->pitch : 0.0f;
}

void SoundHandle::SetPitch(float pitch) {
    if (auto v = Live())
        v->pitch = std::isnan(pitch) ? 1.0f : (pitch < 0.05f ? 0.05f : (pitch > 3 ? 3.0f : pitch));
}

bool SoundHandle::Loop() const {
    auto v = Live();
    return v && v->loop;
}

void SoundHandle::SetLoop(bool loop) {
    if (auto v = Live()) v->loop = loop;
}

double SoundHandle::Time() const {
    auto v = Live();
    return v ? v->position / v->clip->SampleRate() : 0.0;
}

std::string SoundHandle::EntryName() const {
    auto v = Live();
    return v ? v->entry : std::string();
}

void SoundHandle::Stop() {
    // Only sets the flag; the manager erases the voice later.
    if (auto v = Live()) v->stopped = true;
}

}  // namespace platform
