/*
 * Turns stat values into combat power by scaling each one with a ratio from the luc_chien weight
 * table. The overloads all end in Power, which loads the table on first use into a cache held by
 * the current world. A later call to InitDictTableLucChien replaces the cached weights.
 */
#include "storage/datasystem/LucChien.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "storage/datasystem/GameData.h"

namespace DataSystem {
namespace {

// The weights are kept for the run: one cache per world, so a new world reads them again.
struct LucChienCache {
    std::optional<LucChien::Table> table;
};

LucChienCache& Cache() {
    return platform::World::Current().Service<LucChienCache>();
}

}  // namespace

const std::optional<LucChien::Table>& LucChien::dictTableLucChien() {
    return Cache().table;
}

void LucChien::InitDictTableLucChien() {
    LucChienCache& cache = Cache();
    cache.table.reset();
    Kovalt::QueryTable rows = GameData().GetData("SELECT * FROM luc_chien");
    // Filled locally and moved into the cache after the last row, so a throw midway cannot expose
    // a partial table.
    Table table;
    for (const Kovalt::QueryRow& row : rows) {
        Row r;
        r.id = row["id"].AsText();
        r.unit = AttributeUnitExtension::FromString(row["type"].AsText());
        r.chi_so = row["chi_so"].AsFloat();
        r.luc_chien = row["luc_chien"].AsFloat();
        auto& units = table[r.id];
        // Checked by hand because emplace would silently keep the first row of a repeated key.
        if (units.count(r.unit))
            throw std::runtime_error("luc_chien has a second row for '" + r.id + "' with the unit " +
                                     AttributeUnitExtension::MemberName(r.unit));
        units.emplace(r.unit, std::move(r));
    }
    cache.table = std::move(table);
}

float LucChien::Power(const std::string& id, AttributeUnit unit, float value) {
    if (!Cache().table) InitDictTableLucChien();
    const Table& table = *Cache().table;
    auto byId = table.find(id);
    // A stat without a weight is worth 0, so it adds nothing to a sum instead of failing it.
    if (byId == table.end()) return 0;
    auto byUnit = byId->second.find(unit);
    if (byUnit == byId->second.end()) return 0;
    // With luc_chien 5 and chi_so 2 the ratio is 2.5, so a value of 10 is worth 25.
    float ratio = byUnit->second.luc_chien / byUnit->second.chi_so;
    return value * ratio;
}

float LucChien::CalculateLucChien(const Attribute& attribute) {
    return Power(attribute.id, attribute.unit, attribute.value);
}

float LucChien::CalculateLucChien(const std::string& attributeID, float attributeValue) {
    return Power(attributeID, AttributeUnit::Number, attributeValue);
}

float LucChien::CalculateLucChien(const std::vector<Attribute>& listAttribute) {
    float sum = 0;
    for (const Attribute& line : listAttribute) sum += CalculateLucChien(line);
    return sum;
}

}  // namespace DataSystem
