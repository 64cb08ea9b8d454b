// Materials: stacks, the single grant entry point with its six special ids, spending, deleting rows.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/events/EventID.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/energy/EnergyDI.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/skill/CharacterSkillPointDI.h"
#include "progress/vip/VipDI.h"
#include "storage/language/LanguageManager.h"
#include "storage/savegame/SaveGame.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::SaveGame::RowUR;
using thornvale::test::ProgressTest;

namespace {

// Covers material stacks and the grant call that also takes ids belonging to other features. An
// ordinary id adds to one row per character and material, while a special id is passed on to
// money, energy, skill points, attribute points or VIP and leaves no material row. The tests grant
// or spend through InventoryDI, then compare the amounts, the raw rows and the recorded events.
// Both material and money events are followed, because a coin or ruby grant posts one of each and
// their order is checked.
class Materials : public ProgressTest {
protected:
    void SetUp() override {
        StartAsVuro();
        Follow(EventID::Inventory::OnNguyenLieuChanged, "NguyenLieu");
        Follow(EventID::Inventory::OnMoneyChanged, "Money");
    }
    // Writes each stack as id=amount for the current character. The cast drops fractions, so 2.5
    // would show as 2; tests with fractional amounts read them directly.
    static std::vector<std::string> Listed() {
        std::vector<std::string> out;
        for (const NguyenLieuData& data : InventoryDI::GetAllNguyenLieuData())
            out.push_back(data.id + "=" + std::to_string(static_cast<int>(data.GetAmount())));
        return out;
    }
};

TEST_F(Materials, GrantsStackPerMaterialAndCharacter) {
    // The overloads share one stack: 3 + 4 gives 7 for vuro, while mira's 9 go into a stack of her
    // own. Each call posts one event, also the one for the character not being played.
    EXPECT_TRUE(InventoryDI::PlusNguyenLieu("bot cuong hoa", 3));
    EXPECT_TRUE(InventoryDI::PlusNguyenLieu(StringIntPair("bot cuong hoa", 4)));
    EXPECT_TRUE(InventoryDI::PlusNguyenLieu("mira", "bot cuong hoa", 9));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot cuong hoa"), 7);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("mira", "bot cuong hoa"), 9);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 0);
    auto row = ProgressStore::GetRow("vuro/Inventory/NguyenLieu", "bot cuong hoa");
    // The record holds only the id. The amount lives in the row itself, so a stack can grow
    // without its record being rewritten.
    EXPECT_EQ(row->dataJson, R"({"id":"bot cuong hoa"})");
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu", "NguyenLieu", "NguyenLieu"}));

    auto data = InventoryDI::GetNguyenLieuData(row->id);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->id, "bot cuong hoa");
    EXPECT_EQ(data->GetAmount(), 7);
    // Only material rows are material stacks.
    MoneyDI::PlusCoin(5);
    // Both ids must answer with nothing: the first is a real row of another package, the second
    // belongs to no row.
    EXPECT_FALSE(InventoryDI::GetNguyenLieuData(ProgressStore::GetRow("Money", "coin")->id));
    EXPECT_FALSE(InventoryDI::GetNguyenLieuData(987654));

    // A stack whose record no longer parses still lists under its own id.
    row->dataJson = "{broken";
    ASSERT_TRUE(row->Commit());
    // The id is still known from the row, so a broken record doesn't cost the player the stack.
    // Equipment differs: an item with a broken record is left out of its listings.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"bot cuong hoa=7"}));
}

TEST_F(Materials, ACoinGrantGoesToTheBalanceAndAnnouncesMoneyThenMaterials) {
    EXPECT_TRUE(InventoryDI::PlusNguyenLieu("coin", 100));
    EXPECT_EQ(MoneyDI::Coin(), 100);
    EXPECT_TRUE(ProgressStore::GetRows("vuro/Inventory/NguyenLieu").empty());
    // The balance announces itself first, and the grant call then adds its own event, even though
    // no material row has changed.
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "NguyenLieu"}));
}

// One special id with the amount granted and the way to read the value it should end up in. The
// expected number is the change, not the final value.
struct SpecialCase {
    const char* name;
    const char* id;
    float amount;
    std::function<float()> read;
    float expected;
};

class MaterialSpecialIds : public Materials, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(MaterialSpecialIds, AreRoutedToTheirFeatureAndNeverBecomeRows) {
    const SpecialCase& c = GetParam();
    // Some values don't start at zero, such as energy with its default of 20, so only the
    // difference is compared: 22 - 20 = 2.
    float before = c.read();
    EXPECT_TRUE(InventoryDI::PlusNguyenLieu(c.id, c.amount));
    EXPECT_EQ(c.read() - before, c.expected);
    EXPECT_TRUE(ProgressStore::GetRows("vuro/Inventory/NguyenLieu").empty());
    // Only the last event is compared, because coin and ruby post a Money event before it.
    EXPECT_EQ(events_.back(), "NguyenLieu");
}

// Coin keeps its fraction, while the features that count in whole numbers drop it: 2.9 becomes 2,
// 3.7 becomes 3 and 99.9 becomes 99. The tests are named from the name field because some ids
// contain spaces, which a test name can't.
INSTANTIATE_TEST_SUITE_P(
    , MaterialSpecialIds,
    ::testing::Values(
        SpecialCase{"Coin", "coin", 2.5f, [] { return MoneyDI::Coin(); }, 2.5f},
        SpecialCase{"Ruby", "ruby", 30, [] { return MoneyDI::Ruby(); }, 30},
        SpecialCase{"EnergyTruncated", "energy", 2.9f, [] { return float(EnergyDI::Energy()); }, 2},
        SpecialCase{"SkillPoints", "diem ky nang", 3.7f,
                    [] { return float(CharacterSkillPointDI::GetSkillPointChuaCong("vuro")); }, 3},
        SpecialCase{"FreeAttributePoints", "diem tu do", 4,
                    [] { return float(DiemThuocTinhDI::Load("vuro").diemTuDo_ChuaCong); }, 4},
        SpecialCase{"VipPoints", "diem danh vong", 99.9f, [] { return float(VipDI::Load().vipPoint); }, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Materials, AnIdWithoutARouteIsOnlyLogged) {
    // Called directly, the routing step answers true even for an id it has no route for. The log
    // line is the only sign that nothing was granted, as no row and no event follow.
    EXPECT_TRUE(InventoryDI::PlusNguyenLieuSpecial("vuro", "ve quay", 3));
    EXPECT_TRUE(logs_.Contains("<color=red>Chưa code thêm: ve quay</color>"));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 0);
    EXPECT_TRUE(events_.empty());
}

TEST_F(Materials, ListsGrantEverythingThenAnnounceOnce) {
    // The repeated id adds up, 2 + 1 = 3. The ruby part still posts its own Money event, but the
    // material event waits until the whole list is done.
    InventoryDI::PlusNguyenLieu(std::vector<StringIntPair>{{"ruby", 5}, {"ve quay", 2}, {"ve quay", 1}});
    EXPECT_EQ(MoneyDI::Ruby(), 5);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 3);
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "NguyenLieu"}));

    events_.clear();
    // An empty list grants nothing and still announces once, so listeners can't take the event as
    // proof of a change.
    InventoryDI::PlusNguyenLieu(std::vector<StringIntPair>{});
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu"}));

    events_.clear();
    // The data needs no row behind it, since the id alone selects the stack. 2.5 is kept as it is:
    // a material amount may be fractional.
    InventoryDI::PlusNguyenLieu(std::vector<std::pair<NguyenLieuData, float>>{
        {NguyenLieuData{"bot luyen kim", std::nullopt}, 2.5f}, {NguyenLieuData{"ve quay", std::nullopt}, 1}});
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot luyen kim"), 2.5f);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 4);
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu"}));
}

TEST_F(Materials, NegativeGrantsAreRefusedEverywhere) {
    InventoryDI::PlusNguyenLieu("ve quay", 3);
    events_.clear();
    for (const char* id : {"ve quay", "coin", "energy", "diem ky nang", "diem tu do", "diem danh vong"})
        EXPECT_FALSE(InventoryDI::PlusNguyenLieu(id, -2)) << id;
    // A bad entry is skipped without stopping the list: -1 is refused, 2 is added, and 3 + 2 gives
    // 5. The one event comes from this call, as the refused grants above post none.
    InventoryDI::PlusNguyenLieu(std::vector<StringIntPair>{{"ve quay", -1}, {"ve quay", 2}});
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 5);
    EXPECT_EQ(MoneyDI::Coin(), 0);
    // 20 is the default energy, so the refused grant took nothing away.
    EXPECT_EQ(EnergyDI::Energy(), 20);
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu"}));
}

TEST_F(Materials, SpendingNeverGoesBelowZeroAndAnEmptyStackKeepsItsRow) {
    InventoryDI::PlusNguyenLieu("ve quay", 3);
    InventoryDI::PlusNguyenLieu("bot cuong hoa", 1);
    MoneyDI::PlusCoin(100);
    events_.clear();

    // The cases run in order on the same stacks, so the one that empties ve quay has to come last.
    // Coin is refused although the balance is 100, because spending looks only at material rows
    // and leaves special ids alone.
    struct {
        const char* id;
        float amount;
        bool ok;
        float left;
    } cases[] = {{"ve quay", 0, true, 3},   {"ve quay", 4, false, 3}, {"ve quay", -2, false, 3},
                 {"tang def", 1, false, 0}, {"coin", 10, false, 0},   {"ve quay", 3, true, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(InventoryDI::MinusNguyenLieu(c.id, c.amount), c.ok) << c.id << " " << c.amount;
        EXPECT_EQ(InventoryDI::GetNguyenLieuAmount(c.id), c.left) << c.id << " " << c.amount;
    }
    // Two of the six cases succeed, the spend of 0 and the spend of 3, and each posts an event. A
    // money spend of 0 posts none.
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu", "NguyenLieu"}));
    EXPECT_EQ(MoneyDI::Coin(), 100);
    // A stack at 0 is hidden from the listing, but its row stays in the store.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"bot cuong hoa=1"}));
    EXPECT_TRUE(ProgressStore::GetRow("vuro/Inventory/NguyenLieu", "ve quay"));
}

TEST_F(Materials, SettingAStackGrantsOrSpendsTheDifference) {
    InventoryDI::SetNguyenLieuAmount("tang damage", 3);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("tang damage"), 3);
    // Going from 3 to 1 is carried out as a spend of 2. Setting the amount already held does
    // nothing at all and posts no event.
    InventoryDI::SetNguyenLieuAmount("tang damage", 1);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("tang damage"), 1);
    events_.clear();
    InventoryDI::SetNguyenLieuAmount("tang damage", 1);
    EXPECT_TRUE(events_.empty());
}

TEST_F(Materials, DeletingTakesOnlyInventoryRowsAndAnEquippedOneIsAnnounced) {
    InventoryDI::PlusNguyenLieu("ve quay", 3);
    MoneyDI::PlusCoin(10);
    auto material = ProgressStore::GetRow("vuro/Inventory/NguyenLieu", "ve quay");
    // Row ids are shared by the whole store, so the delete has to check the package; otherwise a
    // balance or a character could be removed by its id.
    EXPECT_FALSE(InventoryDI::DeleteItem(ProgressStore::GetRow("Money", "coin")->id));
    EXPECT_FALSE(InventoryDI::DeleteItem(ProgressStore::GetRow("Characters", "vuro")->id));
    EXPECT_EQ(MoneyDI::Coin(), 10);
    EXPECT_TRUE(InventoryDI::DeleteItem(material->id));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 0);
    // A repeated delete reports failure, which lets callers such as the sale know that there was
    // no row to take.
    EXPECT_FALSE(InventoryDI::DeleteItem(material->id));

    // The row is written directly with its flag set, which gives a worn item without going through
    // the equip call and its events.
    RowUR item("vuro/Inventory/TrangBi/VuKhi", "kiem 1", 1, std::string(R"({"id":"kiem 1"})"));
    item.flags = "equipped";
    ProgressStore::InsertRow(item);
    Follow(EventID::Inventory::OnEquippedChanged, "Equipped");
    Follow(EventID::Inventory::OnTrangBiChanged, "TrangBi");
    events_.clear();
    EXPECT_TRUE(InventoryDI::DeleteItem(ProgressStore::GetRow("vuro/Inventory/TrangBi/VuKhi", "kiem 1")->id));
    // Deleting a worn item posts both events, while selling one posts only Equipped.
    EXPECT_EQ(events_, (std::vector<std::string>{"Equipped", "TrangBi"}));
}

TEST_F(Materials, TextsAndPicturesComeFromTheGameData) {
    NguyenLieuData chest{"ruong trang bi 1", std::nullopt};
    EXPECT_EQ(chest.GetUseWay(), "inventory");
    EXPECT_EQ(chest.GetIcon(), "Icon/NguyenLieu/ruong trang bi 1");
    EXPECT_EQ(chest.GetName(), Kovalt::Language::LanguageManager::GetText(
                                   Kovalt::Language::LanguageGroup::Name, "ruong trang bi 1"));
    // The comparison above would also hold if both sides were empty, so this makes sure there is a
    // text at all.
    EXPECT_TRUE(chest.GetName());
    EXPECT_EQ(chest.GetLoaiNguyenLieuName(), Kovalt::Language::LanguageManager::GetText(
                                                 Kovalt::Language::LanguageGroup::Name, "loai ruong"));
    // Coin has a picture but no use way. An id the data doesn't know gets no picture, not a path
    // that leads nowhere.
    EXPECT_FALSE((NguyenLieuData{"coin", std::nullopt}.GetUseWay()));
    EXPECT_EQ(NguyenLieuData::GetIconFromID("coin"), "Icon/NguyenLieu/coin");
    EXPECT_FALSE(NguyenLieuData::GetIconFromID("no such thing"));
}

}  // namespace
