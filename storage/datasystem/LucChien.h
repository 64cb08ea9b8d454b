#pragma once
// Combat power: what stats are worth, by the weights of the game data (`luc_chien`), read once per
// run and kept. All arithmetic is in 32-bit floats, in the order of the entries.

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/datasystem/Attribute.h"
#include "storage/datasystem/AttributeUnit.h"

namespace DataSystem {

// A map-like sequence of (stat id, value) pairs: a stat dictionary in its own order.
template <class M>
concept StatMap = requires(const M& m) {
    { m.begin()->first } -> std::convertible_to<std::string>;
    { m.begin()->second } -> std::convertible_to<float>;
};

class LucChien {
public:
    struct Row {
        std::string id;
        AttributeUnit unit = AttributeUnit::Null;
        float chi_so = 0;
        float luc_chien = 0;
    };
    // Stat id to unit to that stat's weight row.
    using Table = std::map<std::string, std::map<AttributeUnit, Row>>;

    // value x (luc_chien / chi_so) of the row of the line's id and unit, the quotient first; 0 when
    // the stat has no row of that unit.
    static float CalculateLucChien(const Attribute& attribute);
    // The same for a stat taken with the unit Number.
    static float CalculateLucChien(const std::string& attributeID, float attributeValue);
    // The sum over the lines, each with its own unit.
    static float CalculateLucChien(const std::vector<Attribute>& listAttribute);
    // The sum over the entries of a stat dictionary, each taken with the unit Number.
    template <StatMap M>
    static float CalculateLucChien(const M& dictAttribute) {
        float sum = 0;
        for (const auto& [id, value] : dictAttribute)
            sum += CalculateLucChien(std::string(id), static_cast<float>(value));
        return sum;
    }

    // Loads the weights into the run's cache; a second row for one id and unit fails the load and
    // leaves the cache empty, so that the next calculation reads the table again.
    static void InitDictTableLucChien();
    // The run's cache, none before the first calculation.
    static const std::optional<Table>& dictTableLucChien();

private:
    static float Power(const std::string& id, AttributeUnit unit, float value);
};

}  // namespace DataSystem
