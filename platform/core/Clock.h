#pragma once
// Wall-clock date and time of a world. Reads the system's local time unless a test or tool sets it;
// a set clock then advances with the world's real time.

#include "platform/core/DateTime.h"

namespace platform {

class GameTime;

class Clock {
public:
    explicit Clock(const GameTime& time) : time_(time) {}

    DateTime Now() const;
    // Fixes "now" to the given moment; it advances with the world's real time from here.
    void Set(DateTime now);
    void UseSystemTime() { fixed_ = false; }
    bool IsSet() const { return fixed_; }

    static DateTime SystemNow();

private:
    const GameTime& time_;
    bool fixed_ = false;
    DateTime base_{};
    double realtimeAtSet_ = 0;
};

}  // namespace platform
