#pragma once
// One stat line: a stat id, how it applies and how much. Saved documents (equipment items) store
// lines by these field names, the unit as its number.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/datasystem/AttributeUnit.h"

namespace DataSystem {

struct Attribute {
    std::string id;
    AttributeUnit unit = AttributeUnit::Number;
    float value = 0;

    Attribute Clone() const { return *this; }
    // The stat's display name in the current language; none when the language has no such key.
    std::optional<std::string> GetName() const;

    // One line per distinct id and unit, in the order of first appearance, with the float sum of
    // the values of that pair; the input is left unchanged.
    static std::vector<Attribute> GetListSum(const std::vector<Attribute>& listAttribute);
};

void to_json(nlohmann::json& j, const Attribute& a);
void from_json(const nlohmann::json& j, Attribute& a);
void to_json(nlohmann::ordered_json& j, const Attribute& a);
void from_json(const nlohmann::ordered_json& j, Attribute& a);

}  // namespace DataSystem
