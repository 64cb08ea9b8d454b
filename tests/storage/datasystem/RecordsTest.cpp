/*
 * Checks the small value types of the data system without a database: how attribute lines are
 * merged and saved, how unit and power texts are parsed, and how quality ids map to ranks. Each
 * test builds its own input and shares no state with the others, so their order does not matter.
 * Two kinds of failure are kept apart: unknown unit and power texts parse to Null, while unknown
 * quality ids and ranks throw.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "storage/datasystem/Attribute.h"
#include "storage/datasystem/AttributeIds.h"
#include "storage/datasystem/AttributeUnit.h"
#include "storage/datasystem/LoaiSucManh.h"
#include "storage/datasystem/PhamChats.h"

namespace {

using namespace DataSystem;

// Id and unit together form the key, so hp as Number and hp as Multi stay separate. The five lines
// become three: 10 + 5 = 15, 0.1 + 0.2, and 3, in the order in which each key was first seen.
TEST(Attribute, GetListSumMergesByIdAndUnitInOrderOfFirstAppearance) {
    std::vector<Attribute> input = {{"hp", AttributeUnit::Number, 10},
                                    {"hp", AttributeUnit::Multi, 0.1f},
                                    {"hp", AttributeUnit::Number, 5},
                                    {"p_dmg", AttributeUnit::Number, 3},
                                    {"hp", AttributeUnit::Multi, 0.2f}};
    auto sum = Attribute::GetListSum(input);
    ASSERT_EQ(sum.size(), 3u);
    EXPECT_EQ(sum[0].id, "hp");
    EXPECT_EQ(sum[0].unit, AttributeUnit::Number);
    EXPECT_FLOAT_EQ(sum[0].value, 15);
    EXPECT_EQ(sum[1].unit, AttributeUnit::Multi);
    EXPECT_FLOAT_EQ(sum[1].value, 0.1f + 0.2f);
    EXPECT_EQ(sum[2].id, "p_dmg");
    EXPECT_FLOAT_EQ(sum[2].value, 3);
    EXPECT_FLOAT_EQ(input[0].value, 10);  // the input is left as it was
    EXPECT_TRUE(Attribute::GetListSum({}).empty());
}

TEST(Attribute, GetListSumComparesIdsExactly) {
    auto sum = Attribute::GetListSum({{"hp", AttributeUnit::Number, 1}, {"HP", AttributeUnit::Number, 2}});
    EXPECT_EQ(sum.size(), 2u);
}

TEST(Attribute, SavesItsFieldsInOrderWithTheUnitAsANumber) {
    // An ordered_json keeps fields in the order they were written, so the dump also checks that
    // order. The unit is saved as 1 for Multi, which means renumbering the enum would change the
    // meaning of saved data.
    nlohmann::ordered_json j = Attribute{"p_dmg", AttributeUnit::Multi, 0.5f};
    EXPECT_EQ(j.dump(), R"({"id":"p_dmg","unit":1,"value":0.5})");
    auto back = j.get<Attribute>();
    EXPECT_EQ(back.id, "p_dmg");
    EXPECT_EQ(back.unit, AttributeUnit::Multi);
    EXPECT_FLOAT_EQ(back.value, 0.5f);
    // An empty object is accepted, and missing fields take their defaults.
    auto defaults = nlohmann::json::object().get<Attribute>();
    EXPECT_EQ(defaults.unit, AttributeUnit::Number);
    EXPECT_EQ(defaults.value, 0);
}

TEST(AttributeIds, SeventeenDistinctIds) {
    const auto& all = AttributeIds::All();
    // The set drops repeats, so an id listed twice would not raise the count.
    std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), 17u);
    // The member name and the id text may differ; the text is what matters to the data.
    EXPECT_EQ(AttributeIds::crit_damage, "crit_dmg");
    EXPECT_EQ(AttributeIds::moreDamageInPvP, "more_dmg_in_pvp");
}

TEST(UnitTexts, ParseInAnyLetterCase) {
    struct Row {
        const char* text;
        AttributeUnit unit;
    };
    // Text is matched whole: a leading space is not trimmed, and anything unknown gives Null
    // instead of an exception.
    for (Row row : {Row{"number", AttributeUnit::Number}, Row{"Number", AttributeUnit::Number},
                    Row{"MULTI", AttributeUnit::Multi}, Row{"multi", AttributeUnit::Multi},
                    Row{"percent", AttributeUnit::Null}, Row{"", AttributeUnit::Null},
                    Row{" number", AttributeUnit::Null}}) {
        EXPECT_EQ(AttributeUnitExtension::FromString(row.text), row.unit) << row.text;
    }
    EXPECT_STREQ(AttributeUnitExtension::MemberName(AttributeUnit::Number), "Number");
    EXPECT_STREQ(AttributeUnitExtension::MemberName(AttributeUnit::Multi), "Multi");
    EXPECT_EQ(LoaiSucManhExtension::FromString("Magic"), LoaiSucManh::Magic);
    EXPECT_EQ(LoaiSucManhExtension::FromString("PHYSIC"), LoaiSucManh::Physic);
    EXPECT_EQ(LoaiSucManhExtension::FromString("fire"), LoaiSucManh::Null);
}

TEST(PhamChats, RanksAndSecondaryLineCounts) {
    EXPECT_EQ(PhamChats::Count(), 5);
    EXPECT_EQ(PhamChats::GetIndex("su_thi"), 3);
    EXPECT_EQ(PhamChats::GetSoLuongDongPhu("pho_thong"), 0);
    EXPECT_EQ(PhamChats::GetSoLuongDongPhu("huyen_thoai"), 4);
    // Ranks run from 0 to 4, and going from rank to id and back has to return the same rank.
    for (int i = 0; i < PhamChats::Count(); ++i) EXPECT_EQ(PhamChats::GetIndex(PhamChats::GetID(i)), i);
    EXPECT_THROW(PhamChats::GetID(5), std::out_of_range);
    EXPECT_THROW(PhamChats::GetID(-1), std::out_of_range);
    // Quality ids are compared with their letter case, unlike the unit texts.
    EXPECT_THROW(PhamChats::GetIndex("Su_thi"), std::out_of_range);
}

}  // namespace
