// The record of one level's gains: the stars of a win and the material lists.
#include <gtest/gtest.h>

#include "tests/support/TestNames.h"

#include <ostream>
#include <string>

#include "battle/level/BattleStatus.h"

namespace {

using thornvale::test::PrintTo;

// Checks two independent parts of BattleStatus: the stars worked out from the share of hit points
// left, and the material lists that merge pairs by name. Each test starts from a new record, so
// nothing carries over between them.
struct StarCase {
    const char* name;
    float hpAmountRemaining;
    int stars;
};

class BattleStatusStars : public ::testing::TestWithParam<StarCase> {};

// One star is given for the win itself, one more from 0.5 and another from 0.8, both bounds
// included: 0.79 reaches only the first bound and gives 2. A share of 0 still gives 1.
TEST_P(BattleStatusStars, CountOneAndOneMoreForEachRowReached) {
    BattleStatus status;
    status.hpAmountRemaining = GetParam().hpAmountRemaining;
    EXPECT_EQ(status.GetStarReachIfWin(), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Wins, BattleStatusStars,
                         ::testing::Values(StarCase{"full", 1, 3}, StarCase{"exactly 80", 0.8f, 3},
                                           StarCase{"below 80", 0.79f, 2}, StarCase{"exactly 50", 0.5f, 2},
                                           StarCase{"below 50", 0.49f, 1}, StarCase{"nothing", 0, 1}),
                         thornvale::test::CaseName{});

TEST(BattleStatusMaterials, DropsOfOneMaterialAddUpInOneEntryInFirstDropOrder) {
    BattleStatus status;
    EXPECT_TRUE(status.listTrangBiTotal.empty());
    EXPECT_TRUE(status.listTrangBiCurrent.empty());
    StringIntPair bone{"xuong", 2};
    status.AddNguyenLieuTotal(bone);
    status.AddNguyenLieuTotal({"da", 1});
    status.AddNguyenLieuTotal({"xuong", 3});
    bone.value = 100;  // the record keeps no pair it was given
    // The second bone drop joins the first entry, 2 + 3 = 5, so two entries remain for three
    // calls.
    ASSERT_EQ(status.listNguyenLieuTotal.size(), 2u);
    EXPECT_EQ(status.listNguyenLieuTotal[0], StringIntPair("xuong", 5));
    EXPECT_EQ(status.listNguyenLieuTotal[1], StringIntPair("da", 1));
    // The unsaved list is its own.
    EXPECT_TRUE(status.listNguyenLieuCurrent.empty());
    status.AddNguyenLieuCurrent({"da", 4});
    EXPECT_EQ(status.listNguyenLieuCurrent, std::vector<StringIntPair>{StringIntPair("da", 4)});
    // The 4 added to the current list must not reach the total, which still holds the 1 from
    // before.
    EXPECT_EQ(status.listNguyenLieuTotal[1].value, 1);
}

}  // namespace
