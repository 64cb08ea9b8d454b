/*
 * Adds up stat lines and converts them to and from JSON. The conversion functions at the end are
 * the overloads nlohmann::json finds by argument type; they forward to two templates, so plain and
 * ordered documents share one format.
 */
#include "storage/datasystem/Attribute.h"

#include <string>
#include <unordered_set>

#include "storage/language/LanguageManager.h"

namespace DataSystem {

std::optional<std::string> Attribute::GetName() const {
    return Kovalt::Language::LanguageManager::GetText(Kovalt::Language::LanguageGroup::Name, id);
}

std::vector<Attribute> Attribute::GetListSum(const std::vector<Attribute>& listAttribute) {
    std::vector<Attribute> result;
    std::unordered_set<std::string> seen;
    for (const Attribute& line : listAttribute) {
        // The unit's member name keeps "hp" as a number apart from "hp" as a multiplier.
        std::string key = line.id + AttributeUnitExtension::MemberName(line.unit);
        // The first line of a pair gathers the values of the whole list, so later lines of that
        // pair are skipped. Number lines of hp 10 and hp 5 with a Multi line of hp 2 between them
        // give hp 15 Number, then hp 2 Multi.
        if (!seen.insert(key).second) continue;
        Attribute sum{line.id, line.unit, 0};
        for (const Attribute& other : listAttribute)
            if (other.id == line.id && other.unit == line.unit) sum.value += other.value;
        result.push_back(sum);
    }
    return result;
}

namespace {
template <class Json>
void Write(Json& j, const Attribute& a) {
    j = Json::object();
    j["id"] = a.id;
    j["unit"] = static_cast<int>(a.unit);
    j["value"] = a.value;
}
template <class Json>
void Read(const Json& j, Attribute& a) {
    // Reset first, so an absent key leaves the default and not what the target held before.
    a = Attribute{};
    // Only the id may be null in the document; a null unit or value makes `get` throw.
    if (auto it = j.find("id"); it != j.end() && !it->is_null()) a.id = it->template get<std::string>();
    if (auto it = j.find("unit"); it != j.end()) a.unit = static_cast<AttributeUnit>(it->template get<int>());
    if (auto it = j.find("value"); it != j.end()) a.value = it->template get<float>();
}
}  // namespace

void to_json(nlohmann::json& j, const Attribute& a) {
    Write(j, a);
}
void from_json(const nlohmann::json& j, Attribute& a) {
    Read(j, a);
}
void to_json(nlohmann::ordered_json& j, const Attribute& a) {
    Write(j, a);
}
void from_json(const nlohmann::ordered_json& j, Attribute& a) {
    Read(j, a);
}

}  // namespace DataSystem
