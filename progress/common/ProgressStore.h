#pragma once
// How every progress feature reaches the save game: documents loaded with their model's defaults and
// saved at once, resource rows found in exactly their own package (so "Level Adventure/Chapter 1" never
// reads the rows of chapter 10), and the "{0}" of a per-character path filled with the character id.

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "storage/savegame/RowUR.h"
#include "storage/savegame/SaveGame.h"

namespace ProgressStore {

using Kovalt::SaveGame::RowUR;

// The pattern with every "{0}" replaced by the id: per-character paths and packages put the character
// id in front ("{0}/Inventory/NguyenLieu" of "vuro" is "vuro/Inventory/NguyenLieu"; with no character
// selected it begins with "/").
std::string FormatPath(std::string_view pattern, std::string_view id);

// The document of the path as T; a missing, empty or unparsable one is replaced by T's defaults, which are
// saved at once. Fails with std::runtime_error while logged out or when the stored document cannot be read
// at all: the operation then stops before it could write over the player's data.
template <class T>
T Load(const std::string& relativePath) {
    std::optional<T> model = Kovalt::SaveGame::SaveGame::UD::Load<T>(relativePath, [] { return T(); });
    if (!model)
        throw std::runtime_error("The progress document \"" + relativePath +
                                 "\" cannot be loaded: the save game is not logged in or cannot be read");
    return std::move(*model);
}

template <class T>
void Save(const std::string& relativePath, const T& model) {
    Kovalt::SaveGame::SaveGame::UD::Save(relativePath, model);
}

// ---- resource rows; deleted rows are never returned; none (or no rows) while logged out ----
std::optional<RowUR> GetRow(int64_t id);
// The first row of exactly this package and resource id.
std::optional<RowUR> GetRow(const std::string& package, const std::string& resourceID);
// The first row of exactly this package whose flags equal the flag.
std::optional<RowUR> GetRowWithFlag(const std::string& package, const std::string& flag);
// The rows of exactly this package, in the store's order.
std::vector<RowUR> GetRows(const std::string& package);
// The rows whose package begins with the prefix (compared as text, never as a pattern), in the store's
// order; with a flag, only those whose flags equal it.
std::vector<RowUR> GetRowsWithPrefix(const std::string& prefix,
                                     const std::optional<std::string>& flag = std::nullopt);
// Inserts a new row (its own id stays -1); false while logged out.
bool InsertRow(const RowUR& row);

// The record the row holds, read as T with the row locked to T and its back-pointer `rowUR` set. No data,
// or data that does not parse, fails with std::runtime_error naming the row (`what` names the kind).
template <class T>
T ReadRecord(RowUR row, const std::string& what) {
    row.LockDataType<T>();
    std::optional<T> record;
    try {
        record = row.GetData<T>();
    } catch (const std::exception& e) {
        throw std::runtime_error("The " + what + " row " + std::to_string(row.id) +
                                 " holds data that does not parse: " + e.what());
    }
    if (!record)
        throw std::runtime_error("The " + what + " row " + std::to_string(row.id) + " holds no record");
    record->rowUR = std::move(row);
    return std::move(*record);
}

// The same, but a row that cannot be read gives none (logged): walks over many rows leave it out instead
// of failing, and the row stays in the store as it is.
template <class T>
std::optional<T> TryReadRecord(RowUR row, const std::string& what) {
    try {
        return ReadRecord<T>(std::move(row), what);
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("<color=red>") + e.what() + "</color>");
        return std::nullopt;
    }
}

}  // namespace ProgressStore
