#pragma once
// The clocks of one world. Game code reads them through World::GetTime() or the Time:: shortcuts.

#include <cstdint>

namespace platform {

class GameTime {
public:
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Scaled delta of this frame; inside a physics step, the step length.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_; }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return realtime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // Frame loop only.
    void BeginFrame(double realDelta) {
        if (realDelta < 0) realDelta = 0;
        ++frameCount_;
        realtime_ += realDelta;
        unscaledDeltaTime_ = static_cast<float>(realDelta < kMaxDeltaTime ? realDelta : kMaxDeltaTime);
        deltaTime_ = unscaledDeltaTime_ * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += unscaledDeltaTime_;
    }
    void SetInFixedStep(bool v) { inFixedStep_ = v; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
