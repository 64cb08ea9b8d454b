// Lookups of the static game data kept for the run, and rows found by package prefix.
#include <gtest/gtest.h>

#include <stdexcept>

#include "progress/common/ProgressStore.h"
#include "progress/common/StaticGameData.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::SaveGame::RowUR;
using thornvale::test::ProgressTest;

namespace {

// Lookups are kept under their text and arguments, so tests that repeat a query see the kept
// answer and not a new one.
class StaticGameData : public ProgressTest {};

TEST_F(StaticGameData, KeepsEachLookupApartByItsArguments) {
    // The same text with arguments of other kinds, or other values, is another lookup.
    struct {
        Kovalt::DBArgs args;
        // The type SQLite must report for the first argument, which shows how the value was bound.
        const char* type;
    } cases[] = {{{1}, "integer"},
                 {{std::string("1")}, "text"},
                 {{1.0}, "real"},
                 {{nullptr}, "null"},
                 {{std::string("1"), 2}, "text"}};
    // The first round fills the kept answers and the second reads them back. If 1, "1" and 1.0
    // shared one entry, a case would receive the type that belongs to another.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(ProgressGameData::Cell("SELECT typeof(?)", c.args).AsText(), c.type) << round;
    EXPECT_EQ(ProgressGameData::Cell("SELECT ? || ?", {std::string("a"), std::string("bc")}).AsText(), "abc");
    EXPECT_EQ(ProgressGameData::Cell("SELECT ? || ?", {std::string("ab"), std::string("c")}).AsText(), "abc");
    // A text that spells out a second argument is still one argument.
    EXPECT_EQ(ProgressGameData::Cell("SELECT ?", {std::string("a\x1fsb")}).AsText(), "a\x1fsb");
    // One placeholder with two arguments: the first is used and the second is ignored in the
    // result, yet it still makes this a separate lookup from the longer text above.
    EXPECT_EQ(ProgressGameData::Cell("SELECT ?", {std::string("a"), std::string("b")}).AsText(), "a");
    EXPECT_EQ(ProgressGameData::Cell("SELECT ?", {2}).AsInt64(), 2);
    EXPECT_EQ(ProgressGameData::Cell("SELECT ?", {3}).AsInt64(), 3);
}

// A missing row has three outcomes: Cell gives a null value, FirstRow gives an empty result, and
// Required throws with the caller's description in its message. Use Required where the calculation
// cannot go on without the row.
TEST_F(StaticGameData, AnswersMissingRowsAndNamesWhatIsRequired) {
    EXPECT_TRUE(ProgressGameData::Cell("SELECT muc_tang FROM luyen_kim WHERE star = ?", {99}).IsNull());
    EXPECT_FALSE(ProgressGameData::FirstRow("SELECT * FROM luyen_kim WHERE star = ?", {99}));
    EXPECT_EQ(
        ProgressGameData::Table("SELECT star FROM luyen_kim WHERE star < ? ORDER BY star", {3}).RowCount(),
        3u);
    try {
        ProgressGameData::Required("SELECT muc_tang FROM luyen_kim WHERE star = ?", {99},
                                   "luyen_kim row for 99 stars");
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The game data has no luyen_kim row for 99 stars");
    }
}

TEST_F(StaticGameData, RowPrefixesAreTextNotPatterns) {
    // In a LIKE pattern "_" stands for any one character, so "axb/2" would match there. "a_" is
    // shorter than the prefix, and "A_b/4" differs in case.
    for (const char* package : {"a_b/1", "axb/2", "a_b/3", "a_", "A_b/4"})
        ASSERT_TRUE(ProgressStore::InsertRow(RowUR(package, "r", 1, std::string())));
    std::vector<std::string> found;
    for (const RowUR& row : ProgressStore::GetRowsWithPrefix("a_b/")) found.push_back(row.package);
    EXPECT_EQ(found, (std::vector<std::string>{"a_b/1", "a_b/3"}));
    auto flagged = *ProgressStore::GetRow("a_b/3", "r");
    // The flag takes effect for the search below only through the commit; the filter then keeps
    // one of the two matching rows.
    flagged.flags = "equipped";
    ASSERT_TRUE(flagged.Commit());
    EXPECT_EQ(ProgressStore::GetRowsWithPrefix("a_b/", std::string("equipped")).size(), 1u);
    // As a pattern this would match every row; as plain text no package begins with it.
    EXPECT_TRUE(ProgressStore::GetRowsWithPrefix("%").empty());
}

}  // namespace
