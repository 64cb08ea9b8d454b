// The equipment inventory: one row per copy, listings, the equipped mark, selling and dismantling.
#include <gtest/gtest.h>

#include "foundation/events/EventID.h"
#include "progress/common/ProgressStore.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/inventory/SimpleItemType.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::Attribute;
using DataSystem::AttributeUnit;
using Kovalt::SaveGame::RowUR;
using thornvale::test::ProgressTest;

namespace {

// Exercises the equipment half of the inventory, where each copy of an item is a store row of its
// own and being worn is a flag on that row. Add inserts an item and hands back a copy that carries
// its row, which the tests then pass to equip, sell or dismantle calls. Those copies are not
// refreshed by later calls, so the flag is read from the store by row id. Following four events
// lets the tests check which announcements an action makes and in what order. They clear the
// recorded events before the action under test.
class EquipmentInventory : public ProgressTest {
protected:
    void SetUp() override {
        // The game is started before the events are followed, so whatever the start itself posts
        // is not recorded.
        StartAsVuro();
        Follow(EventID::Inventory::OnEquippedChanged, "Equipped");
        Follow(EventID::Inventory::OnTrangBiChanged, "TrangBi");
        Follow(EventID::Inventory::OnMoneyChanged, "Money");
        Follow(EventID::Inventory::OnNguyenLieuChanged, "NguyenLieu");
    }
    // Adds a new item and answers it as the store gives it back (the newest row of its type).
    static TrangBiData Add(const std::string& id, ItemType type, int sao = 1,
                           const std::string& quality = "pho_thong", int cuongHoa = 0) {
        TrangBiData item;
        item.id = id;
        item.itemType = type;
        item.sao = sao;
        item.phamChatID = quality;
        item.cuongHoa = cuongHoa;
        item.dongChinhCore = Attribute{"hp", AttributeUnit::Number, 0.5f};
        EXPECT_TRUE(InventoryDI::AddTrangBiData(item));
        // Taking the last element relies on the listing being in the order of insertion. The true
        // argument includes worn items; without it, a worn newest row would be missed.
        return InventoryDI::GetAllTrangBiData(type, true).ToList().back();
    }
    static std::vector<std::string> Ids(const LazySequence<TrangBiData>& items) {
        std::vector<std::string> ids;
        for (const TrangBiData& item : items) ids.push_back(item.id);
        return ids;
    }
    // Needs an item whose row still exists: neither the row of the copy nor the result of the
    // lookup is checked before use.
    static std::string Flag(const TrangBiData& item) { return ProgressStore::GetRow(item.rowUR->id)->flags; }
};

TEST_F(EquipmentInventory, AddingKeepsOneRowPerCopyAndPostsNothing) {
    Add("vk_1", ItemType::VuKhi);
    Add("mu_1", ItemType::Mu);
    // Each Add inside the braces already inserts its item, and the list call then inserts both
    // again, so this adds four rows. A copy that already carries a row still gets a new one.
    // Braces evaluate from left to right, which fixes the order of the rows as vk_1, ao_2, vk_1,
    // ao_2.
    InventoryDI::AddTrangBiData(
        std::vector<TrangBiData>{Add("vk_1", ItemType::VuKhi), Add("ao_2", ItemType::Ao, 2)});
    EXPECT_TRUE(events_.empty());

    // The full listing follows the order of insertion across types; it is not grouped by type.
    EXPECT_EQ(Ids(InventoryDI::GetAllTrangBiData(true)),
              (std::vector<std::string>{"vk_1", "mu_1", "vk_1", "ao_2", "vk_1", "ao_2"}));
    EXPECT_EQ(Ids(InventoryDI::GetAllTrangBiData(ItemType::VuKhi, true)),
              (std::vector<std::string>{"vk_1", "vk_1", "vk_1"}));
    EXPECT_TRUE(InventoryDI::GetAllTrangBiData(ItemType::Quan, true).ToList().empty());
    // Equipment belongs to one character, so another character's listing is empty.
    EXPECT_TRUE(InventoryDI::GetAllTrangBiData("mira", true).ToList().empty());

    // The type is the last part of the package path. Both ao_2 copies sit there as separate rows
    // of amount 1, not as one row of amount 2.
    auto rows = ProgressStore::GetRows("vuro/Inventory/TrangBi/Ao");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].resourceID, "ao_2");
    EXPECT_EQ(rows[0].amount, 1);
    EXPECT_EQ(rows[0].flags, "");
    auto item = InventoryDI::GetTrangBiData(rows[0].id);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->sao, 2);
    EXPECT_EQ(item->rowUR->id, rows[0].id);
    EXPECT_EQ(InventoryDI::GetPackageTrangBi("vuro"), "vuro/Inventory/TrangBi");
    EXPECT_EQ(InventoryDI::GetPackageTrangBi("vuro", ItemType::Quan), "vuro/Inventory/TrangBi/Quan");

    // Only equipment rows are items; a material is not equipment.
    InventoryDI::PlusNguyenLieu("ve quay", 1);
    // The lookup takes a bare row id, so it has to check which package the row belongs to. This id
    // exists but is a material's.
    EXPECT_FALSE(
        InventoryDI::GetTrangBiData(ProgressStore::GetRow("vuro/Inventory/NguyenLieu", "ve quay")->id));
    TrangBiData material;
    material.id = "ve quay";
    material.itemType = ItemType::NguyenLieu;
    // A type that is not equipment has no package, so there is nowhere to put the row and the add
    // is refused.
    EXPECT_FALSE(InventoryDI::AddTrangBiData(material));
    EXPECT_FALSE(InventoryDI::GetPackageTrangBi("vuro", ItemType::NguyenLieu));
}

TEST_F(EquipmentInventory, AnItemThatNoLongerParsesIsLeftOutAndKept) {
    Add("vk_1", ItemType::VuKhi);
    TrangBiData broken = Add("vk_2", ItemType::VuKhi);
    RowUR row = *broken.rowUR;
    row.dataJson = "{not json";
    // Committing the copied row replaces the stored record with text that isn't JSON, while its id
    // and resource id stay as they were.
    ASSERT_TRUE(row.Commit());
    EXPECT_EQ(Ids(InventoryDI::GetAllTrangBiData(true)), (std::vector<std::string>{"vk_1"}));
    EXPECT_FALSE(InventoryDI::GetTrangBiData(row.id));
    EXPECT_EQ(ProgressStore::GetRow(row.id)->dataJson, "{not json");
    // The direct conversion reports the bad record by throwing, unlike the listing and the lookup
    // above, which answer without the item. Code that calls it directly has to be ready for the
    // exception.
    EXPECT_THROW(InventoryDI::CreateTrangBiDataFromItemUR(row), std::runtime_error);
}

TEST_F(EquipmentInventory, EquippingASecondWeaponClearsOnlyTheFirst) {
    TrangBiData first = Add("vk_1", ItemType::VuKhi);
    TrangBiData second = Add("vk_2", ItemType::VuKhi, 2);
    TrangBiData armour = Add("ao_1", ItemType::Ao);
    TrangBiData helmet = Add("mu_1", ItemType::Mu);
    // One item per type is worn before the action, so the checks can tell clearing the old weapon
    // from clearing everything.
    for (const TrangBiData& item : {first, armour, helmet}) EXPECT_TRUE(InventoryDI::EquipTrangBi(item));
    events_.clear();

    EXPECT_TRUE(InventoryDI::EquipTrangBi(second));
    // Swapping changes two rows but announces once: the listeners get one pair of events, not one
    // for each row.
    EXPECT_EQ(events_, (std::vector<std::string>{"Equipped", "TrangBi"}));
    EXPECT_EQ(Flag(first), "");
    EXPECT_EQ(Flag(second), "equipped");
    EXPECT_EQ(Flag(armour), "equipped");
    EXPECT_EQ(Flag(helmet), "equipped");
    EXPECT_EQ(InventoryDI::GetTrangBiDataEquipped(ItemType::VuKhi)->rowUR->id, second.rowUR->id);
    EXPECT_FALSE(InventoryDI::GetTrangBiDataEquipped(ItemType::Quan));
    EXPECT_EQ(Ids(InventoryDI::GetListTrangBiDataEquipped("vuro")),
              (std::vector<std::string>{"vk_2", "ao_1", "mu_1"}));
    // Passing false leaves out what is worn, so of the four items only the replaced weapon
    // remains.
    EXPECT_EQ(Ids(InventoryDI::GetAllTrangBiData(false)), (std::vector<std::string>{"vk_1"}));
    EXPECT_EQ(Ids(InventoryDI::GetAllTrangBiData(ItemType::VuKhi, false)),
              (std::vector<std::string>{"vk_1"}));

    // Equipping the worn item again keeps it worn.
    events_.clear();
    // The old item and the new one are the same row here. If the old flag were cleared after the
    // new one is set, the weapon would end up not worn.
    EXPECT_TRUE(InventoryDI::EquipTrangBi(second));
    EXPECT_EQ(Flag(second), "equipped");
    EXPECT_EQ(events_, (std::vector<std::string>{"Equipped", "TrangBi"}));

    events_.clear();
    EXPECT_TRUE(InventoryDI::UnEquipTrangBi(armour));
    EXPECT_EQ(Flag(armour), "");
    EXPECT_EQ(events_, (std::vector<std::string>{"Equipped", "TrangBi"}));
    // The restart shows that both the flags and the removal of one are saved, not just held in
    // memory.
    RestartGame();
    EXPECT_EQ(Ids(InventoryDI::GetListTrangBiDataEquipped("vuro")),
              (std::vector<std::string>{"vk_2", "mu_1"}));
}

TEST_F(EquipmentInventory, ItemsNotInTheStoreAreNotEquipped) {
    TrangBiData weapon = Add("vk_1", ItemType::VuKhi);
    TrangBiData sold = Add("vk_2", ItemType::VuKhi);
    ASSERT_TRUE(InventoryDI::EquipTrangBi(weapon));
    ASSERT_TRUE(InventoryDI::DeleteItem(sold.rowUR->id));
    // Three ways an item can fail to match the store: no row at all, a row that has been deleted,
    // and a weapon's row presented under the helmet type.
    TrangBiData fresh = weapon;
    fresh.rowUR.reset();
    TrangBiData otherType = weapon;
    otherType.itemType = ItemType::Mu;
    events_.clear();
    logs_.Clear();

    for (const TrangBiData& item : {fresh, sold, otherType}) EXPECT_FALSE(InventoryDI::EquipTrangBi(item));
    // The row exists but belongs to vuro, so mira can't equip it.
    EXPECT_FALSE(InventoryDI::EquipTrangBi("mira", weapon));
    EXPECT_FALSE(InventoryDI::UnEquipTrangBi(fresh));
    EXPECT_FALSE(InventoryDI::UnEquipTrangBi(sold));
    EXPECT_TRUE(events_.empty());
    // The refused sold item is also a weapon. The worn one keeps its flag only if the new item is
    // checked before the old one is cleared.
    EXPECT_EQ(Flag(weapon), "equipped");
    EXPECT_TRUE(logs_.ContainsSubstring("không còn trong túi đồ"));
}

TEST_F(EquipmentInventory, SellingTheWornHelmetPaysThenAnnouncesTheEquipmentOnly) {
    // pho_thong helmet, 1 star, upgrade 0: 0 + 50 + 40 coins.
    TrangBiData helmet = Add("mu_1", ItemType::Mu);
    ASSERT_TRUE(InventoryDI::EquipTrangBi(helmet));
    events_.clear();
    EXPECT_TRUE(InventoryDI::BanTrangBi(helmet));
    // The coins are paid before the equipment event goes out, so a listener to that event already
    // sees the new balance. A worn item posts Equipped alone, an unworn one TrangBi alone, as the
    // weapon below shows.
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "Equipped"}));
    EXPECT_EQ(MoneyDI::Coin(), 90);
    EXPECT_FALSE(InventoryDI::GetTrangBiDataEquipped(ItemType::Mu));
    EXPECT_TRUE(InventoryDI::GetAllTrangBiData(true).ToList().empty());

    // Sold once only.
    events_.clear();
    // The copy still carries the id of the deleted row. Payment has to depend on the delete
    // succeeding, or this second call would pay 90 again.
    EXPECT_FALSE(InventoryDI::BanTrangBi(helmet));
    EXPECT_EQ(MoneyDI::Coin(), 90);
    EXPECT_TRUE(events_.empty());

    TrangBiData weapon = Add("vk_3", ItemType::VuKhi, 3, "bach_ngan", 2);
    EXPECT_TRUE(InventoryDI::BanTrangBi(weapon));
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "TrangBi"}));
    EXPECT_EQ(MoneyDI::Coin(), 90 + 460);
}

class WorthlessEquipment : public EquipmentInventory {
protected:
    void SetUp() override {
        // This removes the quality share of the price and has to be packed before the base SetUp
        // starts the game.
        PackGameData("UPDATE destroy_pham_chat SET ban_phong_ngu = 0 WHERE pham_chat = 'pho_thong';");
        EquipmentInventory::SetUp();
    }
};

TEST_F(WorthlessEquipment, SellsWithoutAMoneyEvent) {
    // At 0 stars the star share is nothing as well, and so is the upgrade share at level 0, so the
    // price is 0. The sale still succeeds and the row goes, but an unchanged balance is not
    // announced.
    TrangBiData armour = Add("ao_1", ItemType::Ao, 0);
    events_.clear();
    EXPECT_TRUE(InventoryDI::BanTrangBi(armour));
    EXPECT_EQ(events_, (std::vector<std::string>{"TrangBi"}));
    EXPECT_EQ(MoneyDI::Coin(), 0);
}

TEST_F(EquipmentInventory, SellingAListPaysOnlyForTheRowsDeleted) {
    TrangBiData a = Add("vk_1", ItemType::VuKhi);  // 0 + 60 + 50
    TrangBiData b = Add("ao_1", ItemType::Ao);     // 0 + 50 + 40
    TrangBiData gone = Add("quan_1", ItemType::Quan);
    ASSERT_TRUE(InventoryDI::EquipTrangBi(b));
    events_.clear();
    // 110 for the weapon and 90 for the armour make 200, paid with one Money event for the whole
    // list.
    InventoryDI::BanTrangBi(std::vector<TrangBiData>{a, b});
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "Equipped", "TrangBi"}));
    EXPECT_EQ(MoneyDI::Coin(), 200);

    // An item already gone, or listed twice, is not paid for again.
    TrangBiData c = Add("vk_2", ItemType::VuKhi, 2);  // 0 + 120 + 50
    ASSERT_TRUE(InventoryDI::DeleteItem(gone.rowUR->id));
    events_.clear();
    logs_.Clear();
    // Only the first c finds its row: the other c and the item deleted earlier fail. That gives 1
    // success, 2 failures and a single payment of 170.
    InventoryDI::BanTrangBi(std::vector<TrangBiData>{gone, c, c});
    EXPECT_EQ(MoneyDI::Coin(), 200 + 170);
    // Nothing in this list was worn, yet Equipped is posted as well. The list sale does not choose
    // between the two events as the single sale does.
    EXPECT_EQ(events_, (std::vector<std::string>{"Money", "Equipped", "TrangBi"}));
    EXPECT_TRUE(logs_.Contains("<color=red>Bán trang bị có lỗi: \nSuccess: 1  -  Failed: 2"));
    EXPECT_TRUE(InventoryDI::GetAllTrangBiData(true).ToList().empty());
}

TEST_F(EquipmentInventory, DismantlingGrantsBothPowdersThenAnnouncesTheItem) {
    // Weapon, upgrade 2, 3 stars, bach_ngan: 3 + 8 enhancement and 6 alchemy powder.
    TrangBiData weapon = Add("vk_3", ItemType::VuKhi, 3, "bach_ngan", 2);
    TrangBiData worn = Add("ao_1", ItemType::Ao, 0);  // pho_thong armour at 0 stars: 1 and 0
    ASSERT_TRUE(InventoryDI::EquipTrangBi(worn));
    events_.clear();
    EXPECT_TRUE(InventoryDI::PhanTachTrangBi(weapon));
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu", "NguyenLieu", "TrangBi"}));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot cuong hoa"), 11);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot luyen kim"), 6);

    events_.clear();
    EXPECT_TRUE(InventoryDI::PhanTachTrangBi(worn));
    // The alchemy powder grant is 0 for this armour and still posts its NguyenLieu event, so there
    // are two as before. The last event is Equipped because the armour was worn.
    EXPECT_EQ(events_, (std::vector<std::string>{"NguyenLieu", "NguyenLieu", "Equipped"}));
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot cuong hoa"), 12);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot luyen kim"), 6);
    EXPECT_FALSE(InventoryDI::GetTrangBiDataEquipped(ItemType::Ao));

    events_.clear();
    // The row is gone, so no powder is granted and the count stays at 11 + 1 = 12.
    EXPECT_FALSE(InventoryDI::PhanTachTrangBi(worn));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("bot cuong hoa"), 12);
}

TEST(SimpleItemTypes, NameNoTypeUntilSet) {
    SimpleItemType component;
    EXPECT_EQ(component.itemType, ItemType::Null);
}

}  // namespace
