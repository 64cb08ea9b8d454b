// Results are typed by each cell's own storage class; typed single values are strict.
#include <gtest/gtest.h>

#include <cmath>

#include "storage/db/DBManager.h"
#include "tests/storage/StorageTest.h"

using namespace Kovalt;
using thornvale::test::StorageTest;

namespace {

// Checks that a query result takes its type from the stored cell and that typed single reads do
// not convert. Each test gets its own packaged Cells database, opened as db_: one table with an
// untyped column holding a different kind of value in each row, and one with the integers 1 to 3.
// Queries go through GetData for whole tables, GetFirstRow for one row, GetObject for one value
// and SetData for statements that change data. Failures are expected as exceptions.
class QueryTyping : public StorageTest {
protected:
    void SetUp() override {
        // `v` has no declared type, so every cell keeps the storage class it was written with.
        PackResource("Database/Cells",
                     "CREATE TABLE cells (k TEXT PRIMARY KEY, v);"
                     "INSERT INTO cells VALUES ('int', 3), ('real', 2.5), ('tenth', 0.1), ('text', '3'), "
                     "('null', NULL);"
                     "CREATE TABLE t (x INTEGER);"
                     "INSERT INTO t VALUES (1), (2), (3);");
        // The password holds both kinds of quote, so it must reach the keying step without being
        // read as SQL.
        db_ = DBManager::CreateDBManager("Cells", "pass'word\"1");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use db_
        // without checking it.
        ASSERT_NE(db_, nullptr);
    }
    std::unique_ptr<DBManager> db_;
};

// The expected outcome of a typed read. Value returns the cell and Cast throws InvalidCastError.
// Absent means there is nothing to return: the number forms throw AbsentValueError, while the text
// form gives nullopt.
enum class Read { Value, Cast, Absent };

struct TypingCase {
    const char* key;
    CellValue cell;  // what the untyped reads give (no value for no row)
    Read asInt64, asFloat, asText;
};

TEST_F(QueryTyping, StorageClassTimesReadForm) {
    const TypingCase cases[] = {
        {"int", CellValue(int64_t{3}), Read::Value, Read::Cast, Read::Cast},
        {"real", CellValue(2.5f), Read::Cast, Read::Value, Read::Cast},
        {"tenth", CellValue(0.1f), Read::Cast, Read::Value, Read::Cast},
        {"text", CellValue(std::string("3")), Read::Cast, Read::Cast, Read::Value},
        {"null", CellValue(), Read::Absent, Read::Absent, Read::Absent},
        {"none", CellValue(), Read::Absent, Read::Absent, Read::Absent},
    };
    const std::string q = "SELECT v FROM cells WHERE k = ?";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The key "none" matches no row, while "null" matches a row whose cell is NULL. Only the
        // row count and GetFirstRow tell the two apart.
        bool hasRow = std::string(c.key) != "none";

        QueryTable table = db_->GetData(q, {c.key});
        // The column name is there even when the result has no rows.
        ASSERT_EQ(table.Columns(), ColumnNames{"v"});
        ASSERT_EQ(table.RowCount(), hasRow ? 1u : 0u);
        if (hasRow) {
            EXPECT_EQ(table[0]["v"], c.cell);
        }
        auto first = db_->GetFirstRow(q, {c.key});
        EXPECT_EQ(first.has_value(), hasRow);
        if (first) {
            EXPECT_EQ((*first)[0], c.cell);
        }
        // Untyped, a NULL cell and a missing row both give an empty CellValue.
        EXPECT_EQ(db_->GetObject(q, {c.key}), c.cell);

        switch (c.asInt64) {
            case Read::Value:
                EXPECT_EQ(db_->GetObject<int64_t>(q, {c.key}), c.cell.AsInt64());
                break;
            case Read::Cast:
                // Nothing is converted, even where it would lose nothing: the text '3' does not
                // read as an integer, and the integer 3 does not read as a float.
                EXPECT_THROW(db_->GetObject<int64_t>(q, {c.key}), InvalidCastError);
                break;
            case Read::Absent:
                EXPECT_THROW(db_->GetObject<int64_t>(q, {c.key}), AbsentValueError);
                break;
        }
        switch (c.asFloat) {
            case Read::Value:
                EXPECT_EQ(db_->GetObject<float>(q, {c.key}), c.cell.AsFloat());
                break;
            case Read::Cast:
                EXPECT_THROW(db_->GetObject<float>(q, {c.key}), InvalidCastError);
                break;
            case Read::Absent:
                EXPECT_THROW(db_->GetObject<float>(q, {c.key}), AbsentValueError);
                break;
        }
        switch (c.asText) {
            case Read::Value:
                EXPECT_EQ(db_->GetObject<std::string>(q, {c.key}), c.cell.AsText());
                break;
            case Read::Cast:
                EXPECT_THROW(db_->GetObject<std::string>(q, {c.key}), InvalidCastError);
                break;
            case Read::Absent:
                // Text has a way to say "no value", so absence is not an error here as it is for
                // the numbers.
                EXPECT_EQ(db_->GetObject<std::string>(q, {c.key}), std::nullopt);
                break;
        }
    }
    // The REAL 0.1 arrives as the 32-bit float nearest to it, not as the 64-bit value.
    EXPECT_EQ(db_->GetObject<float>(q, {"tenth"}), 0.1f);
}

TEST_F(QueryTyping, OneColumnMayHoldDifferentKindsInDifferentRows) {
    // Ordering by rowid gives the rows in insertion order, so row 0 is the integer, 1 and 2 the
    // reals, 3 the text and 4 the NULL.
    QueryTable table = db_->GetData("SELECT k, v FROM cells ORDER BY rowid");
    ASSERT_EQ(table.Columns(), (ColumnNames{"k", "v"}));
    ASSERT_EQ(table.RowCount(), 5u);
    EXPECT_EQ(table[0]["v"].Type(), CellType::Integer);
    EXPECT_EQ(table[1]["v"].Type(), CellType::Real);
    EXPECT_EQ(table[3]["v"].Type(), CellType::Text);
    EXPECT_EQ(table[4][1].Type(), CellType::Null);
    EXPECT_THROW(table[0]["missing"], std::out_of_range);
    // The result has two columns, so index 2 is the first one out of range.
    EXPECT_THROW(table[0][2], std::out_of_range);
    // Columns are named as the result names them, and exist without rows.
    QueryTable empty = db_->GetData("SELECT k AS key, v AS en FROM cells WHERE 0");
    EXPECT_EQ(empty.Columns(), (ColumnNames{"key", "en"}));
    EXPECT_TRUE(empty.Empty());
}

TEST_F(QueryTyping, ArgumentsBindInOrderAndSurplusOrMissingOnesAreHarmless) {
    const std::string q = "SELECT typeof(?) || ',' || typeof(?)";
    // More arguments than placeholders: the rest is ignored.
    EXPECT_EQ(db_->GetObject<std::string>(q, {int64_t{1}, 2.5, "three"}), "integer,real");
    // Fewer: the placeholders without one read as NULL.
    EXPECT_EQ(db_->GetObject<std::string>(q, {"one"}), "text,null");
    EXPECT_EQ(db_->GetObject<std::string>(q), "null,null");

    enum class Kind { A = 7 };
    struct Bind {
        DBArgument arg;
        const char* type;
        const char* text;
    };
    // Booleans, enums and the integer widths all bind as SQLite integers. The shift by 40 gives a
    // number that does not fit in 32 bits, so a narrowing bind would show. The fractions are exact
    // in binary, so float and double print the same digits.
    const Bind binds[] = {
        {DBArgument(), "null", ""},
        {true, "integer", "1"},
        {false, "integer", "0"},
        {static_cast<int8_t>(-8), "integer", "-8"},
        {static_cast<uint16_t>(16), "integer", "16"},
        {int64_t{1} << 40, "integer", "1099511627776"},
        {Kind::A, "integer", "7"},
        {0.5f, "real", "0.5"},
        {0.25, "real", "0.25"},
        {std::string("it's"), "text", "it's"},
        {DBArgument::Bytes{1, 2, 3}, "blob", ""},
        {std::optional<int>(), "null", ""},
        {std::optional<int>(4), "integer", "4"},
    };
    for (const auto& b : binds) {
        SCOPED_TRACE(b.type);
        EXPECT_EQ(db_->GetObject<std::string>("SELECT typeof(?)", {b.arg}), b.type);
        // A NULL stays NULL when cast and would give no text to compare. The blob is compared by
        // its bytes after the loop.
        if (std::string(b.type) != "null" && std::string(b.type) != "blob") {
            EXPECT_EQ(db_->GetObject<std::string>("SELECT CAST(? AS TEXT)", {b.arg}), b.text);
        }
    }
    auto blob = db_->GetObject("SELECT ?", {DBArgument::Bytes{1, 2, 3}});
    EXPECT_EQ(blob.AsBytes(), (CellValue::Bytes{1, 2, 3}));
}

TEST_F(QueryTyping, StepErrorsFailTheTableAndFirstRowForms) {
    // Rows 1 and 2 come out, then the third row overflows: the table must not pass for complete.
    const std::string q =
        "SELECT CASE WHEN x < 3 THEN x ELSE abs(-9223372036854775807 - 1) END FROM t ORDER BY x";
    // The inner expression is the smallest 64-bit integer, which has no positive counterpart, so
    // abs raises an overflow error. With x running 1, 2, 3, only the last row reaches it.
    EXPECT_THROW(db_->GetData(q), SqliteError);
    EXPECT_THROW(db_->GetFirstRow("SELECT abs(-9223372036854775807 - 1)"), SqliteError);
    EXPECT_THROW(db_->GetObject("SELECT abs(-9223372036854775807 - 1)"), SqliteError);
    EXPECT_THROW(db_->SetData("INSERT INTO missing VALUES (1)"), SqliteError);
    try {
        // This text fails while it is being prepared, before any row is stepped, and the message
        // must carry SQLite's own reason.
        db_->GetData("SELEC nothing");
        FAIL() << "a preparation error must fail";
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos);
    }
}

TEST_F(QueryTyping, NonQueryCountsOnlyItsOwnChanges) {
    // The values 2 and 3 match and become 12 and 13, which is where the sum below comes from.
    EXPECT_EQ(db_->SetData("UPDATE t SET x = x + 10 WHERE x >= ?", {2}), 2);
    // A statement that changes no row reports 0, not the previous statement's count.
    EXPECT_EQ(db_->SetData("CREATE TABLE other (y)"), 0);
    // SQLite itself counts 0 for an UPDATE that matches nothing, whereas a CREATE TABLE leaves its
    // older count in place.
    EXPECT_EQ(db_->SetData("UPDATE t SET x = 0 WHERE x = 99"), 0);
    EXPECT_EQ(db_->GetObject<int64_t>("SELECT sum(x) FROM t"), 1 + 12 + 13);
    // Only the first statement of a text runs.
    EXPECT_EQ(db_->SetData("DELETE FROM t WHERE x = 1; DELETE FROM t"), 1);
    // The rows with 12 and 13 are still there, so the second DELETE did not run.
    EXPECT_EQ(db_->GetObject<int64_t>("SELECT count(*) FROM t"), 2);
}

TEST_F(QueryTyping, AClosedManagerFailsEveryQuery) {
    db_->CloseConnection();
    EXPECT_FALSE(db_->IsConnection());
    // The query needs no table, so the error can come only from the closed connection.
    EXPECT_THROW(db_->GetData("SELECT 1"), SqliteError);
    EXPECT_THROW(db_->GetObject<int64_t>("SELECT 1"), SqliteError);
    EXPECT_THROW(db_->SetData("SELECT 1"), SqliteError);
}

}  // namespace
