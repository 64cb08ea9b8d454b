#pragma once
// Results of table and first-row queries: the columns named exactly as the result names them, in
// result order (present even when there are no rows), and the rows in the order the database gave them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/db/CellValue.h"

namespace Kovalt {

using ColumnNames = std::vector<std::string>;

// One row of a result; cells are read by column name or by position.
class QueryRow {
public:
    QueryRow(std::shared_ptr<const ColumnNames> columns, std::vector<CellValue> cells);

    size_t Size() const { return cells_.size(); }
    const ColumnNames& Columns() const { return *columns_; }
    const std::vector<CellValue>& Cells() const { return cells_; }
    // std::out_of_range for a position or name that the result does not have.
    const CellValue& operator[](size_t position) const;
    const CellValue& operator[](std::string_view column) const;
    bool HasColumn(std::string_view column) const;

private:
    std::shared_ptr<const ColumnNames> columns_;
    std::vector<CellValue> cells_;
};

class QueryTable {
public:
    explicit QueryTable(ColumnNames columns = {});

    const ColumnNames& Columns() const { return *columns_; }
    const std::shared_ptr<const ColumnNames>& SharedColumns() const { return columns_; }
    const std::vector<QueryRow>& Rows() const { return rows_; }
    size_t RowCount() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    const QueryRow& operator[](size_t row) const { return rows_.at(row); }
    void AddRow(std::vector<CellValue> cells);

    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    std::shared_ptr<const ColumnNames> columns_;
    std::vector<QueryRow> rows_;
};

}  // namespace Kovalt
