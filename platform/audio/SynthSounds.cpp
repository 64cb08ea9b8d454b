/*
 * Computes three clips sample by sample from sines, noise and exponential decays. Click, Hit and
 * MusicLoop each keep their clip in a local static, built on the first call and shared afterwards.
 * The music loop is layered from Pluck notes added into one buffer, while the other two write each
 * sample once.
 */
#include "platform/audio/SynthSounds.h"

#include <cmath>
#include <cstdint>

namespace platform::SynthSounds {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kRate = AudioClip::kDefaultRate;

// Repeatable noise (the clip must sound the same every run).
struct Noise {
    uint32_t state = 0x1234567u;
    float Next() {
        // Unsigned arithmetic wraps by definition, which the sequence relies on. The upper 24 bits
        // divided by 2^23 give 0 to just under 2, shifted to -1 to just under 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

double NoteHz(int semitonesFromA4) {
    // Twelve semitones double the frequency: 0 gives 440 Hz, -24 gives 110 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A plucked note added into the buffer: a sine with its octave, quick attack, exponential decay.
void Pluck(std::vector<float>& out, int start, int length, double hz, float level, double decay) {
    // A note that would run past the buffer is cut at its end.
    for (int i = 0; i < length && start + i < static_cast<int>(out.size()); ++i) {
        double t = static_cast<double>(i) / kRate;
        double attack = std::min(1.0, t / 0.005);
        // Fades the last 0.02 s towards zero, so that a note still sounding at its end, the loop's
        // seam included, does not click.
        double release = std::min(1.0, static_cast<double>(length - i) / (0.02 * kRate));
        double env = attack * release * std::exp(-t / decay);
        double wave = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t);
        out[start + i] += static_cast<float>(level * env * wave);
    }
}

std::shared_ptr<const AudioClip> MakeClick() {
    int n = static_cast<int>(0.04 * kRate);
    std::vector<float> s(n);
    Noise noise;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::exp(-t / 0.006);
        s[i] = static_cast<float>(env * (0.6 * std::sin(kTau * 1800 * t) + 0.15 * noise.Next()));
    }
    return std::make_shared<AudioClip>("click", std::move(s));
}

std::shared_ptr<const AudioClip> MakeHit() {
    int n = static_cast<int>(0.18 * kRate);
    std::vector<float> s(n);
    Noise noise;
    float low = 0;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        low += 0.2f * (noise.Next() - low);  // a dull burst rather than a hiss
        double hz = 60 + 100 * std::exp(-t / 0.03);
        // The frequency falls from 160 towards 60 Hz, so the phase is summed step by step;
        // multiplying the changing frequency by the time would bend the pitch wrongly.
        phase += kTau * hz / kRate;
        double body = std::sin(phase) * std::exp(-t / 0.07);
        s[i] = static_cast<float>(0.7 * body + 0.8 * low * std::exp(-t / 0.035));
    }
    return std::make_shared<AudioClip>("hit", std::move(s));
}

std::shared_ptr<const AudioClip> MakeMusicLoop() {
    // Four bars of two seconds: Am, F, C, G, a bass note and an eighth-note arpeggio in each.
    constexpr double kBar = 2.0;
    const int barFrames = static_cast<int>(kBar * kRate);
    const int eighth = barFrames / 8;
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};  // from A4
    std::vector<float> s(static_cast<size_t>(barFrames) * 4, 0.0f);
    for (int bar = 0; bar < 4; ++bar) {
        int start = bar * barFrames;
        Pluck(s, start, barFrames, NoteHz(chords[bar][0] - 24), 0.22f, 0.9);
        Pluck(s, start + 4 * eighth, 4 * eighth, NoteHz(chords[bar][0] - 24), 0.14f, 0.5);
        for (int k = 0; k < 8; ++k) {
            // Cycles through the chord's three notes, an octave higher in the second half of the
            // bar. Bar 0 plays -12, -9, -5, -12, then 3, 7, 0, 3.
            int note = chords[bar][k % 3] + (k >= 4 ? 12 : 0) - 12;
            Pluck(s, start + k * eighth, eighth, NoteHz(note), 0.1f, 0.12);
        }
    }
    return std::make_shared<AudioClip>("music loop", std::move(s));
}

}  // namespace

std::shared_ptr<const AudioClip> Click() {
    static const std::shared_ptr<const AudioClip> clip = MakeClick();
    return clip;
}

std::shared_ptr<const AudioClip> Hit() {
    static const std::shared_ptr<const AudioClip> clip = MakeHit();
    return clip;
}

std::shared_ptr<const AudioClip> MusicLoop() {
    static const std::shared_ptr<const AudioClip> clip = MakeMusicLoop();
    return clip;
}

}  // namespace platform::SynthSounds
