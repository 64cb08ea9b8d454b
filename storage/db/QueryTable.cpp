/*
 * Holds query results in memory, detached from the statement that produced them. A table and its
 * rows share one immutable list of column names, so a row copied out stays readable after the
 * table is gone.
 */
#include "storage/db/QueryTable.h"

#include <stdexcept>

namespace Kovalt {

QueryRow::QueryRow(std::shared_ptr<const ColumnNames> columns, std::vector<CellValue> cells)
    : columns_(std::move(columns)), cells_(std::move(cells)) {}

const CellValue& QueryRow::operator[](size_t position) const {
    if (position >= cells_.size())
        throw std::out_of_range("The row has no column at position " + std::to_string(position));
    return cells_[position];
}

const CellValue& QueryRow::operator[](std::string_view column) const {
    // Names compare exactly, case included. If a result repeats a name, the leftmost cell wins;
    // the later ones are reachable by position only.
    for (size_t i = 0; i < columns_->size() && i < cells_.size(); ++i)
        if ((*columns_)[i] == column) return cells_[i];
    throw std::out_of_range("The row has no column named '" + std::string(column) + "'");
}

bool QueryRow::HasColumn(std::string_view column) const {
    for (auto& c : *columns_)
        if (c == column) return true;
    return false;
}

QueryTable::QueryTable(ColumnNames columns)
    : columns_(std::make_shared<const ColumnNames>(std::move(columns))) {}

void QueryTable::AddRow(std::vector<CellValue> cells) {
    rows_.emplace_back(columns_, std::move(cells));
}

}  // namespace Kovalt
