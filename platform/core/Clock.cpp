/*
 * Gives either the system's local time or a set moment plus the real time elapsed since it was
 * set.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/core/GameTime.h"

namespace platform {

DateTime Clock::SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto secs = duration_cast<seconds>(now.time_since_epoch()).count();
    // Both parts come from one reading, so they cannot straddle a second. A tick is 100 ns, hence
    // the factor 10 below.
    auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec)
        .Add(TimeSpan{micros * 10});
}

DateTime Clock::Now() const {
    if (!fixed_) return SystemNow();
    // Set to 08:00 at real time 100, the clock shows 08:01:30 at 190.
    return base_.AddSeconds(time_.RealtimeSinceStartup() - realtimeAtSet_);
}

void Clock::Set(DateTime now) {
    fixed_ = true;
    base_ = now;
    realtimeAtSet_ = time_.RealtimeSinceStartup();
}

}  // namespace platform
