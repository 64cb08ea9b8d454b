#pragma once
// One row of the save game's `UserResource` table in memory: a detached copy that changes nothing
// stored until it is committed. Its data is a plain data class kept as JSON; a row locked to a data
// type refuses to be written or read as any other.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "storage/db/SqliteError.h"
#include "storage/savegame/Json.h"
#include "storage/savegame/SyncStatus.h"

namespace Kovalt::SaveGame {

class RowUR {
public:
    int64_t id = -1;  // -1: not read from the store
    std::string package;
    std::string resourceID;
    float amount = 0;
    std::string dataJson;
    std::string flags;
    SyncStatus syncStatus = SyncStatus::NotSync;
    std::optional<std::type_index> dataType;

    RowUR() = default;
    // A new row not yet stored, with flags "".
    RowUR(std::string package, std::string resourceID, float amount, std::string dataJson,
          SyncStatus syncStatus = SyncStatus::NotSync);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string>)
        RowUR(std::string package, std::string resourceID, float amount, const T& dataObject,
              SyncStatus syncStatus = SyncStatus::NotSync)
        : RowUR(std::move(package), std::move(resourceID), amount, Json::Write(dataObject), syncStatus) {}
    // A row read from the store: the id and the JSON (none becomes "").
    RowUR(int64_t id, std::optional<std::string> dataJson);

    int64_t ID() const { return id; }
    const std::string& DataJson() const { return dataJson; }

    template <class T>
    void LockDataType() {
        dataType = std::type_index(typeid(T));
    }
    // Stores the object's JSON; fails with InvalidCastError when the row is locked to another type.
    template <class T>
    void SetData(const T& dataObject);
    // An absent object stores "".
    void SetData(std::nullptr_t) { dataJson.clear(); }
    // Parses the data as T; none for an empty text. Fails with InvalidCastError when the row is locked to
    // another type, and on data that does not parse as T.
    template <class T>
    std::optional<T> GetData() const;

    // Writes the row back by id, unless the stored row is deleted; true when a row changed. A row
    // without an id logs and gives false; committing while logged out fails.
    bool Commit();

    // For log lines: the row's fields as a JSON object.
    std::string ToString() const;

private:
    template <class T>
    void CheckType(const char* what) const {
        if (dataType && *dataType != std::type_index(typeid(T)))
            throw InvalidCastError(std::string("RowUR.") + what +
                                   ": the row's data is locked to another type");
    }
};

template <class T>
void RowUR::SetData(const T& dataObject) {
    CheckType<T>("SetData");
    dataJson = Json::Write(dataObject);
}

template <class T>
std::optional<T> RowUR::GetData() const {
    CheckType<T>("GetData");
    if (dataJson.empty()) return std::nullopt;
    return Json::Read<T>(dataJson);
}

}  // namespace Kovalt::SaveGame
