#pragma once
// Sound samples ready to play: mono, 32-bit float in -1..1, at a sample rate.

#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int kDefaultRate = 44100;

    // Throws std::invalid_argument for an empty clip or a rate that is not positive.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return rate_; }
    int FrameCount() const { return static_cast<int>(samples_.size()); }
    double Length() const { return static_cast<double>(samples_.size()) / rate_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int rate_;
};

}  // namespace platform
