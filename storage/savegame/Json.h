#pragma once
// JSON text of the save game's plain data classes (field names as keys, through the class's
// nlohmann::json conversion) and the way back. A class that also converts to an insertion-ordered
// object is written in its own member order, so saved documents keep their fields in declaration order.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace Kovalt::SaveGame::Json {

template <class T>
std::string Write(const T& obj) {
    if constexpr (std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>)
        return obj.dump();
    else if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>)
        return nlohmann::ordered_json(obj).dump();
    else
        return nlohmann::json(obj).dump();
}

// Lays the stored object over the defaults, member by member and into nested objects: what the
// stored text has wins, what it lacks keeps its default.
inline void MergeOver(nlohmann::json& defaults, const nlohmann::json& stored) {
    if (!defaults.is_object() || !stored.is_object()) {
        defaults = stored;
        return;
    }
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        auto target = defaults.find(it.key());
        if (target == defaults.end())
            defaults[it.key()] = it.value();
        else
            MergeOver(*target, it.value());
    }
}

// Parses the text as T; throws on text that is not JSON or does not fit T. A stored object read into
// a class that can be made by default is read over the class's defaults, so a field that a later
// version added (or that the text lacks) keeps its default instead of failing the whole document.
template <class T>
T Read(const std::string& text) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        return nlohmann::ordered_json::parse(text);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return nlohmann::json::parse(text);
    } else {
        nlohmann::json stored = nlohmann::json::parse(text);
        if constexpr (std::is_default_constructible_v<T> &&
                      std::is_constructible_v<nlohmann::json, const T&>) {
            if (stored.is_object()) {
                nlohmann::json merged = T{};
                if (merged.is_object()) {
                    MergeOver(merged, stored);
                    return merged.get<T>();
                }
            }
        }
        return stored.get<T>();
    }
}

}  // namespace Kovalt::SaveGame::Json
