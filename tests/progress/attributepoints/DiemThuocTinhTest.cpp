// Attribute points: grants per level, the buy limit, assigning, and the conversion into attributes.
#include <gtest/gtest.h>

#include "foundation/events/EventID.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "storage/datasystem/GameData.h"
#include "storage/savegame/DatabaseAPI.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::SaveGame::DatabaseAPI;
using thornvale::test::ProgressTest;

namespace {

// The calls below that name no character work on the selected one, so vuro is selected before each
// test.
class AttributePoints : public ProgressTest {
protected:
    void SetUp() override { StartAsVuro(); }
};

TEST_F(AttributePoints, EachLevelBandGrantsItsPoints) {
    struct {
        // The pairs sit on both sides of each border: 19 and 20, 49 and 50, 99 and 100. Level 150
        // shows that the last band goes on past 100.
        int level, points;
    } cases[] = {{1, 2}, {19, 2}, {20, 3}, {49, 3}, {50, 5}, {99, 5}, {100, 6}, {150, 6}};
    for (auto& c : cases) EXPECT_EQ(DiemThuocTinhDI::GetDiemThuocTinhOfLevel(c.level), c.points) << c.level;
}

TEST_F(AttributePoints, BuyingStopsCountingAtTwiceTheLevelUntilTheNextLevel) {
    SetLevel(7);
    // The limit is twice the level: 14 at level 7 and 16 at level 8, so the 14 points already
    // bought are below it again after the level-up.
    EXPECT_EQ(DiemThuocTinhDI::GetGioiHanMua(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_FALSE(DiemThuocTinhDI::DaDatGioiHanMua()) << i;
        // One purchase raises two counters, the points bought and the points not yet assigned.
        DiemThuocTinhDI::BuyDiemTuDo();
    }
    EXPECT_TRUE(DiemThuocTinhDI::DaDatGioiHanMua());
    DiemThuocTinhDM data = DiemThuocTinhDI::Load();
    EXPECT_EQ(data.diemTuDo_DaMua, 14);
    EXPECT_EQ(data.diemTuDo_ChuaCong, 14);
    SetLevel(8);
    EXPECT_FALSE(DiemThuocTinhDI::DaDatGioiHanMua());
}

TEST_F(AttributePoints, AssigningMovesOnePointToItsKind) {
    Follow(EventID::Inventory::OnDiemThuocTinhChanged, "DiemThuocTinh");
    // With no free point the call returns false, sends no event and changes nothing.
    EXPECT_FALSE(DiemThuocTinhDI::UpgradeBangDiemTuDo(LoaiDiemThuocTinh::TheChat));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(DiemThuocTinhDI::Load().diemTheChat_TuDo, 0);

    DiemThuocTinhDI::PlusDiemTuDo("vuro", 2);
    DiemThuocTinhDI::BuyDiemTuDo();
    ASSERT_TRUE(DiemThuocTinhDI::UpgradeBangDiemTuDo(LoaiDiemThuocTinh::TheChat));
    ASSERT_TRUE(DiemThuocTinhDI::UpgradeBangDiemTuDo(LoaiDiemThuocTinh::SucManh));
    DiemThuocTinhDM data = DiemThuocTinhDI::Load();
    EXPECT_EQ(data.TongDiemTheChat(), 1);
    EXPECT_EQ(data.TongDiemSucManh(), 1);
    EXPECT_EQ(data.TongDiemTriTue(), 0);
    // Two granted and one bought make 3, and assigning two leaves 1. Assigning does not lower the
    // bought count, which the limit is measured against.
    EXPECT_EQ(data.diemTuDo_ChuaCong, 1);
    EXPECT_EQ(data.diemTuDo_DaMua, 1);
    // One event each for the grant, the purchase and the two assignments.
    EXPECT_EQ(events_.size(), 4u);
    EXPECT_EQ(DatabaseAPI::LoadUserData("vuro/DiemThuocTinh"),
              R"({"diemSucManh":0,"diemTriTue":0,"diemTheChat":0,"diemSucBen":0,"diemSucManh_TuDo":1,)"
              R"("diemTriTue_TuDo":0,"diemTheChat_TuDo":1,"diemSucBen_TuDo":0,"diemTuDo_ChuaCong":1,)"
              R"("diemTuDo_DaMua":1})");

    // A negative grant is ignored, so it cannot take points away.
    DiemThuocTinhDI::PlusDiemTuDo("vuro", -3);
    EXPECT_EQ(DiemThuocTinhDI::GetDiemTuDoChuaCong(), 1);
}

TEST_F(AttributePoints, NoPointsStillGiveEveryStatOfTheClassAtZero) {
    AttributeDict dict = DiemThuocTinhDI::GetDictAttribute("vuro");
    std::vector<std::string> ids;
    for (const auto& [id, value] : dict) {
        ids.push_back(id);
        EXPECT_EQ(value, 0) << id;
    }
    // The order is part of the check and is not alphabetical, so the dictionary must keep an order
    // of its own.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"p_dmg", "crit_dmg", "m_dmg", "crit_rate", "hp", "p_def", "m_def"}));
}

// Swaps the conversion table for small numbers, packed before the base SetUp so that they are in
// place at the first read. Kinds that give nothing still get a row holding "{}".
class AttributePointConversion : public AttributePoints {
protected:
    void SetUp() override {
        PackGameData(
            "DELETE FROM quy_doi_diem_thuoc_tinh;"
            "INSERT INTO quy_doi_diem_thuoc_tinh VALUES ('kiem_si', 'suc_manh', '{\"p_dmg\": 2, \"hp\": "
            "10}'),"
            "('kiem_si', 'tri_tue', '{}'), ('kiem_si', 'the_chat', '{\"hp\": 25}'), ('kiem_si', 'suc_ben', "
            "'{}');");
        AttributePoints::SetUp();
    }
};

TEST_F(AttributePointConversion, PointsOfEveryKindAddUpPerStat) {
    DiemThuocTinhDM data;
    data.diemSucManh = 1;
    data.diemSucManh_TuDo = 2;
    data.diemTheChat_TuDo = 2;
    DiemThuocTinhDI::Save(data);
    AttributeDict dict = DiemThuocTinhDI::GetDictAttribute("vuro");
    // Only stats named in the rows appear. Strength has 1 + 2 = 3 points, giving 3 * 2 = 6 p_dmg
    // and 3 * 10 = 30 hp; the 2 points of the_chat add 2 * 25 = 50 hp.
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.begin()->first, "p_dmg");
    EXPECT_EQ(dict.at("p_dmg"), 6);
    EXPECT_EQ(dict.at("hp"), 30 + 50);
}

TEST_F(AttributePointConversion, AKindMissingFromTheTableFails) {
    // Deletes the row from the open database. The conversion needs a row for this kind even when
    // no points are in it, so it throws instead of counting zero.
    DataSystem::GameData().SetData(
        "DELETE FROM quy_doi_diem_thuoc_tinh WHERE ma_diem_thuoc_tinh = 'suc_ben'");
    EXPECT_THROW(DiemThuocTinhDI::GetDictAttribute("vuro"), std::out_of_range);
}

}  // namespace
