#include "progress/common/ProgressJson.h"

#include <stdexcept>

namespace ProgressJson {

AttributeDict ParseNumberObject(std::string_view json, std::string_view what) {
    nlohmann::ordered_json parsed;
    try {
        parsed = nlohmann::ordered_json::parse(json);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(what) + ": not JSON (" + e.what() + ")");
    }
    if (!parsed.is_object()) throw std::runtime_error(std::string(what) + ": not a JSON object");
    AttributeDict out;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_number())
            throw std::runtime_error(std::string(what) + ": the value of '" + it.key() + "' is not a number");
        out[it.key()] = it.value().get<float>();
    }
    return out;
}

}  // namespace ProgressJson
