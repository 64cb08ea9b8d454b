/*
 * Rolls a number from 0 up to but not including 100, logs it and walks the table's weights to find
 * the key whose share contains it.
 */
#include "foundation/utility/RandomExtension.h"

#include "foundation/utility/StringFormat.h"
#include "platform/core/World.h"

namespace RandomExtension {

float Roll() {
    return platform::World::Current().GetRandom().RangeExclusive(0.0f, 100.0f);
}

void LogLuckyNumber(float r) {
    platform::Log::Info("Lucky Number: " + DataSystem::Globalization::FormatArg(r).ToString({}));
}

std::optional<std::string> PickFromBangTiLe(const nlohmann::ordered_json& table, float r) {
    float sum = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        sum += it.value().at("ti_le").get<float>();
        // Shares follow table order: with weights 30 and 50, a roll of 29.9 picks the first key
        // and exactly 30 the second.
        if (r < sum) return it.key();
    }
    // Weights adding up to less than 100 leave a gap; in that example a roll of 85 picks nothing.
    return std::nullopt;
}

std::optional<std::string> RandomFromBangTiLe(const nlohmann::ordered_json& table) {
    float r = Roll();
    LogLuckyNumber(r);
    return PickFromBangTiLe(table, r);
}

}  // namespace RandomExtension
