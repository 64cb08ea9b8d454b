/*
 * Fetches the JSON text of a probability table and converts its integer keys, throwing on a
 * missing row or a malformed key.
 */
#include "storage/datasystem/TableBangTiLe.h"

#include <charconv>

#include "storage/datasystem/GameData.h"

namespace DataSystem {

std::string TableBangTiLe::ReadData(const std::string& bangTiLeID) {
    auto text =
        GameData().GetObject<std::string>("SELECT data_json FROM bang_ti_le WHERE id = ?", {bangTiLeID});
    if (!text) throw std::runtime_error("bang_ti_le has no row '" + bangTiLeID + "'");
    return *text;
}

int TableBangTiLe::ParseIntKey(const std::string& key) {
    int value = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 without an error
    // and the end check rejects it.
    if (key.empty() || ec != std::errc() || end != key.data() + key.size())
        throw std::runtime_error("bang_ti_le: the key '" + key + "' is not a whole number");
    return value;
}

}  // namespace DataSystem
