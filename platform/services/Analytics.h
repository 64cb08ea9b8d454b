#pragma once
// Analytics (a world service): custom events with a name and ordered values, appended as one JSON
// line each to "analytics.jsonl" in the data folder:
//   {"event":"adventure level win","time":"2026-01-31T10:00:00","values":{"chapter":1,"level":2}}
// The result says whether the event was kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class World;

enum class AnalyticsResult { Ok, InvalidData, TooManyItems, SizeLimitReached, WriteFailed };
const char* ToString(AnalyticsResult result);

using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    static constexpr int kMaxValues = 10;
    static constexpr size_t kMaxEventBytes = 4096;
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit Analytics(World& world);

    // InvalidData: an empty name, an empty or repeated value name, a number that is not finite, text
    // that is not UTF-8.
    AnalyticsResult CustomEvent(std::string_view name, const AnalyticsValues& values = {});
    std::string FilePath() const;

private:
    World& world_;
};

}  // namespace platform
