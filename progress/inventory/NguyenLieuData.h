#pragma once
// One material stack of a character, kept in its row of the package "<character id>/Inventory/NguyenLieu";
// its amount is the row's. Names, kinds, icons and use ways come from the game data (`nguyen_lieu`) and
// the language tables, read at every call.

#include <optional>
#include <string>

#include "progress/common/ProgressJson.h"
#include "storage/savegame/RowUR.h"

struct NguyenLieuData {
    std::string id;
    // The row the record was read from; never saved.
    std::optional<Kovalt::SaveGame::RowUR> rowUR;

    // The amount of the row (0 for a record without one).
    float GetAmount() const;
    std::optional<std::string> GetName() const;
    std::optional<std::string> GetDescription() const;
    // The name of the material's kind (`loai_nguyen_lieu`).
    std::optional<std::string> GetLoaiNguyenLieuName() const;
    // The icon sprite (`link_icon`); none without a catalogue row.
    std::optional<std::string> GetIcon() const;
    // `use_way` in lower case ("inventory" opens from the inventory); none when the row has none.
    std::optional<std::string> GetUseWay() const;

    static std::optional<std::string> GetIconFromID(const std::string& id);
    static std::optional<std::string> GetNameFromID(const std::string& id);

    PROGRESS_JSON_FIELDS(NguyenLieuData, id)
};
