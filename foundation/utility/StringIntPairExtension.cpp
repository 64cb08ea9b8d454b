/*
 * Reads pairs out of JSON text under member names chosen by the caller. Both entry points parse
 * the whole text first and share one reader, so a single object and a list element follow the same
 * rules.
 */
#include "foundation/utility/StringIntPairExtension.h"

#include <nlohmann/json.hpp>

namespace {
StringIntPair Read(const nlohmann::json& j, const std::string& keyName, const std::string& valueName) {
    return StringIntPair(j.at(keyName).get<std::string>(), j.at(valueName).get<int32_t>());
}
}  // namespace

StringIntPair StringIntPairExtension::FromJson(std::string_view json, const std::string& nameOfKeyInJson,
                                               const std::string& nameOfValueInJson) {
    return Read(nlohmann::json::parse(json), nameOfKeyInJson, nameOfValueInJson);
}

std::vector<StringIntPair> StringIntPairExtension::FromJsonToList(std::string_view json,
                                                                  const std::string& nameOfKeyInJson,
                                                                  const std::string& nameOfValueInJson) {
    // Anything but an array is the reader's type error.
    auto elements = nlohmann::json::parse(json).get<std::vector<nlohmann::json>>();
    std::vector<StringIntPair> out;
    out.reserve(elements.size());
    // An element that fails throws out of the loop, so the caller gets the complete list or
    // nothing.
    for (const auto& element : elements) out.push_back(Read(element, nameOfKeyInJson, nameOfValueInJson));
    return out;
}
