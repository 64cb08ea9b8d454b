/*
 * Checks a custom event, turns it into one line of JSON and appends it to the log file in the data
 * folder. The checks come before the disk is touched, so a refused event leaves nothing behind. No
 * event is held in memory between calls: each one opens the file, writes its line and flushes it.
 */
#include "platform/services/Analytics.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Paths.h"

namespace platform {

const char* ToString(AnalyticsResult result) {
    switch (result) {
        case AnalyticsResult::Ok:
            return "Ok";
        case AnalyticsResult::InvalidData:
            return "InvalidData";
        case AnalyticsResult::TooManyItems:
            return "TooManyItems";
        case AnalyticsResult::SizeLimitReached:
            return "SizeLimitReached";
        case AnalyticsResult::WriteFailed:
            return "WriteFailed";
    }
    return "InvalidData";
}

Analytics::Analytics(World& world) : world_(world) {}

std::string Analytics::FilePath() const {
    return Paths::Join(world_.DataFolder(), kFileName);
}

AnalyticsResult Analytics::CustomEvent(std::string_view name, const AnalyticsValues& values) {
    if (name.empty()) return AnalyticsResult::InvalidData;
    if (static_cast<int>(values.size()) > kMaxValues) return AnalyticsResult::TooManyItems;
    // The ordered type keeps insertion order, so the values stay in the caller's order.
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["time"] = world_.GetClock().Now().Format("yyyy-MM-ddTHH:mm:ss");
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (key.empty() || fields.contains(key)) return AnalyticsResult::InvalidData;
        // JSON has no form for NaN or infinity; the library would write null instead.
        if (auto* d = std::get_if<double>(&value); d && !std::isfinite(*d))
            return AnalyticsResult::InvalidData;
        std::visit([&](const auto& v) { fields[key] = v; }, value);
    }
    line["values"] = std::move(fields);
    std::string text;
    try {
        text = line.dump();
    } catch (const nlohmann::json::exception&) {
        return AnalyticsResult::InvalidData;  // text that is not UTF-8
    }
    // The newline is not counted: 4096 bytes pass, 4097 do not.
    if (text.size() > kMaxEventBytes) return AnalyticsResult::SizeLimitReached;

    std::error_code ec;
    std::filesystem::create_directories(world_.DataFolder(), ec);
    std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
    out << text << '\n';
    // Flushing first lets the test below catch a failed write as well as a failed open.
    out.flush();
    if (!out) {
        Log::Error("Analytics: could not write to " + FilePath());
        return AnalyticsResult::WriteFailed;
    }
    return AnalyticsResult::Ok;
}

}  // namespace platform
