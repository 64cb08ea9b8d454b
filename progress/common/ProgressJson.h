#pragma once
// The JSON shape of saved progress: a model or record is written with its members under their field
// names in declaration order and read back with the constructor's value for any member the text lacks,
// so an older document still loads; enumerations travel as their numbers. Game-data columns that hold
// a JSON object of numbers become maps in the order of the text.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// Stat id (or parameter name) to value, in the order the entries were added.
using AttributeDict = nlohmann::ordered_map<std::string, float>;

// Declares the JSON conversion of a plain data class from the listed members, in that order.
// clang-format off
#define PROGRESS_JSON_FIELDS(Type, ...)                                                          \
    template <class BasicJson>                                                                   \
    friend void to_json(BasicJson& nlohmann_json_j, const Type& nlohmann_json_t) {               \
        nlohmann_json_j = BasicJson::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                 \
    }                                                                                            \
    template <class BasicJson>                                                                   \
    friend void from_json(const BasicJson& nlohmann_json_j, Type& nlohmann_json_t) {             \
        const Type nlohmann_json_default_obj{};                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))  \
    }
// clang-format on

namespace ProgressJson {

// A JSON object of numbers ({"p_dmg": 2, "hp": 10}) in its own order. Text that is not such an object
// fails with std::runtime_error naming `what`.
AttributeDict ParseNumberObject(std::string_view json, std::string_view what);
// A JSON array of texts (["giet/monster", "giet/boss"]) in its order. Anything else fails with
// std::runtime_error naming `what`.
std::vector<std::string> ParseStringArray(std::string_view json, std::string_view what);

}  // namespace ProgressJson
