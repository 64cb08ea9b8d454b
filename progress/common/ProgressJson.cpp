/*
 * Turns JSON text into an ordered number map or a list of strings. Both parsers share one parsing
 * step, check the outer shape and then each element, and throw at the first mismatch, so no
 * partial result is returned.
 */
#include "progress/common/ProgressJson.h"

#include <stdexcept>

namespace ProgressJson {

namespace {

nlohmann::ordered_json Parse(std::string_view json, std::string_view what) {
    try {
        return nlohmann::ordered_json::parse(json);
    } catch (const std::exception& e) {
        // Rethrown with the caller's label, so the message tells which text was malformed.
        throw std::runtime_error(std::string(what) + ": not JSON (" + e.what() + ")");
    }
}

}  // namespace

AttributeDict ParseNumberObject(std::string_view json, std::string_view what) {
    nlohmann::ordered_json parsed = Parse(json, what);
    if (!parsed.is_object()) throw std::runtime_error(std::string(what) + ": not a JSON object");
    AttributeDict out;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // Numbers written as text are refused too: {"hp": "10"} fails, while {"hp": 10} gives 10.
        if (!it.value().is_number())
            throw std::runtime_error(std::string(what) + ": the value of '" + it.key() + "' is not a number");
        out[it.key()] = it.value().get<float>();
    }
    return out;
}

std::vector<std::string> ParseStringArray(std::string_view json, std::string_view what) {
    nlohmann::ordered_json parsed = Parse(json, what);
    if (!parsed.is_array()) throw std::runtime_error(std::string(what) + ": not a JSON array");
    std::vector<std::string> out;
    for (const auto& element : parsed) {
        if (!element.is_string()) throw std::runtime_error(std::string(what) + ": an element is not a text");
        out.push_back(element.get<std::string>());
    }
    return out;
}

}  // namespace ProgressJson
