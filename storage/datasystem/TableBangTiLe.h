#pragma once
// Probability tables of the game data (`bang_ti_le`): JSON objects of weights in percent, read in
// the order of their text, and the draw that every random pick over such a table follows.

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Random.h"

namespace DataSystem {

// Entries in table order: the order of the draw.
template <class TKey, class TValue = float>
using BangTiLe = std::vector<std::pair<TKey, TValue>>;

class TableBangTiLe {
public:
    static constexpr const char* kSumError = "Bảng tỉ lệ không có tổng bằng 100";

    // The table of that id, read from the game data at every call. TKey is a text or an integer
    // (keys spelling integers), TValue a float weight or a JSON value. A missing row or a text that
    // is not such an object fails.
    template <class TKey, class TValue = float>
    static BangTiLe<TKey, TValue> GetBangTiLe(const std::string& bangTiLeID) {
        return Parse<TKey, TValue>(ReadData(bangTiLeID));
    }

    template <class TKey, class TValue = float>
    static BangTiLe<TKey, TValue> Parse(std::string_view jsonText);

    // The entry whose running 32-bit sum of weights, walked in table order, first exceeds r; fails
    // with kSumError when none does. An r equal to a running sum goes to the next entry.
    template <class TKey>
    static const TKey& Draw(const BangTiLe<TKey, float>& table, float r);
    // The same with r drawn from [0, 100): a table whose weights sum to 100 always yields an entry.
    template <class TKey>
    static const TKey& Draw(const BangTiLe<TKey, float>& table, platform::Random& random) {
        return Draw(table, random.RangeExclusive(0.0f, 100.0f));
    }

private:
    static std::string ReadData(const std::string& bangTiLeID);
    static int ParseIntKey(const std::string& key);
};

template <class TKey, class TValue>
BangTiLe<TKey, TValue> TableBangTiLe::Parse(std::string_view jsonText) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(jsonText);
    if (!json.is_object()) throw std::runtime_error("bang_ti_le: the data is not a JSON object");
    BangTiLe<TKey, TValue> table;
    for (auto it = json.begin(); it != json.end(); ++it) {
        TKey key;
        if constexpr (std::is_same_v<TKey, int>)
            key = ParseIntKey(it.key());
        else
            key = it.key();
        if constexpr (std::is_same_v<TValue, float>) {
            if (!it.value().is_number())
                throw std::runtime_error("bang_ti_le: the weight of '" + it.key() + "' is not a number");
            table.emplace_back(std::move(key), it.value().template get<float>());
        } else {
            table.emplace_back(std::move(key), it.value().template get<TValue>());
        }
    }
    return table;
}

template <class TKey>
const TKey& TableBangTiLe::Draw(const BangTiLe<TKey, float>& table, float r) {
    float sum = 0;
    for (const auto& [key, weight] : table) {
        sum += weight;
        if (r < sum) return key;
    }
    throw std::runtime_error(kSumError);
}

}  // namespace DataSystem
