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

// Parses the text as T; throws on text that is not JSON or does not fit T.
template <class T>
T Read(const std::string& text) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>)
        return nlohmann::ordered_json::parse(text);
    else if constexpr (std::is_same_v<T, nlohmann::json>)
        return nlohmann::json::parse(text);
    else
        return nlohmann::json::parse(text).get<T>();
}

}  // namespace Kovalt::SaveGame::Json
