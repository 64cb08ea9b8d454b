#pragma once
// Weighted draws over percentage tables: a roll r in [0, 100), then the key of the first entry (in
// the table's own order) whose running sum of weights exceeds r. A table whose weights stop short
// of r draws nothing; these draws never throw for that (unlike the game-data tables' draw).

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace RandomExtension {

// r, uniform in [0, 100), from the world's randomness.
float Roll();

// The draw's rule for a given roll over any table of (key, weight) entries.
template <class Table, class WeightOf>
auto PickFromBangTiLe(const Table& table, float r, WeightOf weightOf)
    -> std::optional<std::decay_t<decltype(table.begin()->first)>> {
    float sum = 0;
    for (const auto& entry : table) {
        sum += static_cast<float>(weightOf(entry.second));
        if (r < sum) return entry.first;
    }
    return std::nullopt;
}

// Text keys, each with its named numbers; the weight is the member "ti_le" (a missing member is a
// lookup failure). Logs "Lucky Number: " and the roll.
template <class Table>
requires(!std::is_arithmetic_v<typename Table::mapped_type>) std::optional<std::string> RandomFromBangTiLe(
    const Table& table);

// Integer keys with their weights; -1 when nothing is drawn.
template <class Table>
requires(std::is_arithmetic_v<typename Table::mapped_type>&&
             std::is_integral_v<typename Table::key_type>) int RandomFromBangTiLe(const Table& table) {
    auto key = PickFromBangTiLe(table, Roll(), [](auto weight) { return weight; });
    return key ? static_cast<int>(*key) : -1;
}

// A parsed JSON object of the same shape (drop key -> {"ti_le": weight, ...}).
std::optional<std::string> RandomFromBangTiLe(const nlohmann::ordered_json& table);
std::optional<std::string> PickFromBangTiLe(const nlohmann::ordered_json& table, float r);

void LogLuckyNumber(float r);

template <class Table>
requires(!std::is_arithmetic_v<typename Table::mapped_type>) std::optional<std::string> RandomFromBangTiLe(
    const Table& table) {
    float r = Roll();
    LogLuckyNumber(r);
    auto key = PickFromBangTiLe(table, r, [](const auto& named) {
        if constexpr (requires { named.at("ti_le").template get<float>(); })
            return named.at("ti_le").template get<float>();
        else
            return static_cast<float>(named.at("ti_le"));
    });
    if (!key) return std::nullopt;
    return std::string(*key);
}

}  // namespace RandomExtension
