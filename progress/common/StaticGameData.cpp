/*
 * Answers game-data lookups from memory after their first read. Each public lookup picks a map of
 * the world's Memo, and Kept builds a key from the query and arguments and runs the read only when
 * that key is absent. The returned references point into those maps; nothing here erases an entry,
 * so they hold for as long as the Memo does. An empty answer is kept like any other, so Required
 * throws again for a missing cell without asking the database again.
 */
#include "progress/common/StaticGameData.h"

#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/World.h"
#include "storage/datasystem/GameData.h"

namespace ProgressGameData {

namespace {

// One map per shape of answer, so the same query asked through Cell and through Table is two
// entries and two reads.
struct Memo {
    std::unordered_map<std::string, Kovalt::CellValue> cells;
    std::unordered_map<std::string, std::optional<Kovalt::QueryRow>> rows;
    std::unordered_map<std::string, Kovalt::QueryTable> tables;
};

Memo& Current() {
    return platform::World::Current().Service<Memo>();
}

// The query and every argument with its kind (and a text's length, so no text can pass for two), so that
// 1 and "1" are different lookups.
std::string KeyOf(const std::string& query, const Kovalt::DBArgs& args) {
    std::string key = query;
    for (const Kovalt::DBArgument& arg : args) {
        const auto& value = arg.Get();
        key += '\x1f';
        if (const auto* i = std::get_if<int64_t>(&value)) {
            key += 'i' + std::to_string(*i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            // The raw bits keep every distinct double apart; std::to_string stops at six decimals
            // and would give 0.0000001 and 0.0000002 the same key.
            char bits[sizeof(double)];
            std::memcpy(bits, d, sizeof bits);
            key += 'd';
            key.append(bits, sizeof bits);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            key += 's' + std::to_string(s->size()) + ':' + *s;
        } else if (const auto* b = std::get_if<Kovalt::DBArgument::Bytes>(&value)) {
            key += 'b' + std::to_string(b->size()) + ':';
            key.append(b->begin(), b->end());
        } else {
            key += 'n';
        }
    }
    return key;
}

// The kept answer of the lookup, read with `read` at its first use.
template <class V, class Read>
const V& Kept(std::unordered_map<std::string, V>& kept, const std::string& query, const Kovalt::DBArgs& args,
              Read read) {
    std::string key = KeyOf(query, args);
    auto it = kept.find(key);
    // The read finishes before anything is inserted, so a query that throws leaves no entry and
    // the next call tries again.
    if (it == kept.end()) it = kept.emplace(std::move(key), read(DataSystem::GameData())).first;
    return it->second;
}

}  // namespace

const Kovalt::CellValue& Cell(const std::string& query, const Kovalt::DBArgs& args) {
    return Kept(Current().cells, query, args,
                [&](Kovalt::DBManager& db) { return db.GetObject(query, args); });
}

const std::optional<Kovalt::QueryRow>& FirstRow(const std::string& query, const Kovalt::DBArgs& args) {
    return Kept(Current().rows, query, args,
                [&](Kovalt::DBManager& db) { return db.GetFirstRow(query, args); });
}

const Kovalt::QueryTable& Table(const std::string& query, const Kovalt::DBArgs& args) {
    return Kept(Current().tables, query, args,
                [&](Kovalt::DBManager& db) { return db.GetData(query, args); });
}

const Kovalt::CellValue& Required(const std::string& query, const Kovalt::DBArgs& args,
                                  const std::string& what) {
    const Kovalt::CellValue& value = Cell(query, args);
    if (value.IsNull()) throw std::runtime_error("The game data has no " + what);
    return value;
}

}  // namespace ProgressGameData
