// Equipment items: the saved record, the values of its lines, generation, the costs of the next upgrade
// and star, and the sell and dismantle valuation.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "platform/core/World.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/TrangBiData.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/LucChien.h"
#include "storage/language/LanguageManager.h"
#include "storage/savegame/Json.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::Attribute;
using DataSystem::AttributeUnit;
using DataSystem::BangTiLe;
using DataSystem::LoaiSucManh;
using thornvale::test::ProgressTest;

namespace {

// Builds an item with no secondary lines, so a test that needs them fills listDongPhuCore itself.
// The main line is p_dmg for a weapon and p_def for anything else, helmets and trousers included;
// tests that need hp as the main stat of a helmet overwrite the id afterwards.
TrangBiData Item(const std::string& id, ItemType type, const std::string& quality, float roll, int sao = 0,
                 int cuongHoa = 0) {
    TrangBiData item;
    item.id = id;
    item.itemType = type;
    item.phamChatID = quality;
    item.sao = sao;
    item.cuongHoa = cuongHoa;
    // The stored value is a roll, the position inside the quality's range from 0 to 1, and not the
    // stat itself. GetDongChinh turns it into the stat when asked, so 0.5 on vk_1 at pho_thong
    // reads as 9.2.
    item.dongChinhCore = Attribute{type == ItemType::VuKhi ? "p_dmg" : "p_def", AttributeUnit::Number, roll};
    return item;
}

// Turns the lines into one text so that whole lists compare in a single check, order included, and
// a failure prints both sides. std::to_string keeps six decimals, which hides float noise below
// that, for example in a value worked out as 0.03.
std::string Describe(const std::vector<Attribute>& lines) {
    std::string out;
    for (const Attribute& line : lines)
        out += line.id + "/" + std::to_string(static_cast<int>(line.unit)) + "=" +
               std::to_string(line.value) + " ";
    return out;
}

class EquipmentItems : public ProgressTest {
protected:
    // Writes the total straight into the saved record instead of adding to it: 100 followed by 300
    // leaves 300 points, not 400. The other VIP members of the record stay as they were loaded.
    static void SetVipPoints(int points) {
        VipDM data = VipDI::Load();
        data.vipPoint = points;
        VipDI::Save(data);
    }
};

TEST_F(EquipmentItems, IsSavedWithItsFieldsInOrderAndReadBack) {
    // The tutorial's weapon, filled field by field.
    TrangBiData item;
    // A default item already has a main line with an empty id and the Number unit, so code that
    // reads it before generation finds defined values.
    EXPECT_EQ(item.dongChinhCore.id, "");
    EXPECT_EQ(item.dongChinhCore.unit, AttributeUnit::Number);
    item.id = "vk_1";
    item.sao = 1;
    item.phamChatID = "pho_thong";
    item.itemType = ItemType::VuKhi;
    item.dongChinhCore = Attribute{"p_dmg", AttributeUnit::Number, 0.5f};
    // The literal below fixes the member names, their order and the enums as plain numbers.
    // Renaming a member or renumbering an enum breaks this check because it would also break
    // existing saves. The value 0.5 is exact in binary, so its text is short and stable.
    const std::string json = Kovalt::SaveGame::Json::Write(item);
    EXPECT_EQ(json, R"({"id":"vk_1","cuongHoa":0,"sao":1,"phamChatID":"pho_thong","itemType":0,)"
                    R"("dongChinhCore":{"id":"p_dmg","unit":0,"value":0.5},"listDongPhuCore":[]})");

    // The second round trip uses enum values other than zero and a filled list, because a reader
    // that dropped those members would still pass with the defaults of the first item.
    item.itemType = ItemType::Mu;
    item.listDongPhuCore = {{"crit_rate", AttributeUnit::Multi, 0.25f}};
    TrangBiData back = Kovalt::SaveGame::Json::Read<TrangBiData>(Kovalt::SaveGame::Json::Write(item));
    EXPECT_EQ(back.itemType, ItemType::Mu);
    // ASSERT stops the test here when the list is empty, since the next checks index its first
    // element.
    ASSERT_EQ(back.listDongPhuCore.size(), 1u);
    EXPECT_EQ(back.listDongPhuCore[0].unit, AttributeUnit::Multi);
    EXPECT_EQ(back.listDongPhuCore[0].value, 0.25f);

    // An older record without some members keeps their defaults.
    TrangBiData old = Kovalt::SaveGame::Json::Read<TrangBiData>(R"({"id":"ao_2","sao":2,"itemType":1})");
    EXPECT_EQ(old.id, "ao_2");
    EXPECT_EQ(old.itemType, ItemType::Ao);
    // The record above has no cuongHoa, phamChatID or line members. Reading must accept that and
    // leave the upgrade at 0 and the secondary list empty.
    EXPECT_EQ(old.cuongHoa, 0);
    EXPECT_TRUE(old.listDongPhuCore.empty());
}

// One item and the main stat it should show once the roll is clamped and the star and upgrade
// increases are applied.
struct MainValueCase {
    const char* name;
    TrangBiData item;
    float value;
};

class EquipmentMainValues : public EquipmentItems, public ::testing::WithParamInterface<MainValueCase> {};

// The stat is the quality's column plus the clamped roll times the distance to the next quality's
// column, all multiplied by 1 + star increase + upgrade increase. For ao_1 at bach_ngan with roll
// 0.5 this is 5.1 + 0.5 * (6.6 - 5.1) = 5.85, then times 1.1 = 6.435. The highest quality has no
// next column, so its roll changes nothing.
TEST_P(EquipmentMainValues, SpanTheQualityRangeTimesTheIncreases) {
    EXPECT_FLOAT_EQ(GetParam().item.GetDongChinh().value, GetParam().value);
    // Valuing a line replaces only the number; the stat id must come through unchanged.
    EXPECT_EQ(GetParam().item.GetDongChinh().id, GetParam().item.dongChinhCore.id);
}

// vk_1: pho_thong 8, thanh_dong 10.4, huyen_thoai 24; ao_1: bach_ngan 5.1, su_thi 6.6.
INSTANTIATE_TEST_SUITE_P(
    , EquipmentMainValues,
    ::testing::Values(
        MainValueCase{"LowestRollTakesTheQualitysColumn", Item("vk_1", ItemType::VuKhi, "pho_thong", 0), 8},
        MainValueCase{"TopRollTakesTheNextQualitysColumn", Item("vk_1", ItemType::VuKhi, "pho_thong", 1),
                      10.4f},
        MainValueCase{"HalfwayRoll", Item("vk_1", ItemType::VuKhi, "pho_thong", 0.5f), 9.2f},
        MainValueCase{"RollAboveOneIsClamped", Item("vk_1", ItemType::VuKhi, "pho_thong", 1.7f), 10.4f},
        MainValueCase{"TopQualityIgnoresALowRoll", Item("vk_1", ItemType::VuKhi, "huyen_thoai", 0), 24},
        MainValueCase{"TopQualityIgnoresAHighRoll", Item("vk_1", ItemType::VuKhi, "huyen_thoai", 1), 24},
        // 1 + 0.2 (2 stars) + 0.18 (weapon upgrade 3).
        MainValueCase{"WeaponStarsAndUpgrade", Item("vk_1", ItemType::VuKhi, "huyen_thoai", 0, 2, 3),
                      24 * 1.38f},
        // 1 + 0 + 0.1 (armour upgrade 2): the armour's own upgrade table.
        MainValueCase{"ArmourUpgrade", Item("ao_1", ItemType::Ao, "bach_ngan", 0.5f, 0, 2), 5.85f * 1.1f}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows that the two increases are added before multiplying: 100 * (1 + 0.2 + 0.3) = 150.
// Multiplying them one after the other would give 100 * 1.2 * 1.3 = 156.
TEST_F(EquipmentItems, AHundredAtTwoStarsAndUpgradeThreeIsWorth150) {
    // The test item has 100 in each quality column, so the range has no width and the roll of 0.4
    // cannot affect the result. The updates set round increases for star 2 and weapon upgrade 3.
    PackGameData(
        "INSERT INTO trang_bi VALUES ('test_100', 'vu_khi', 'kiem_si', 2, 1, 'loai hinh kiem', 'x', 100, "
        "100, 100, "
        "100, 100);"
        "UPDATE luyen_kim SET muc_tang = 0.2 WHERE star = 2;"
        "UPDATE cuong_hoa_vu_khi SET muc_tang = 0.3 WHERE cuong_hoa = 3;");
    EXPECT_EQ(Item("test_100", ItemType::VuKhi, "thanh_dong", 0.4f, 2, 3).GetDongChinh().value, 150);
}

TEST_F(EquipmentItems, LinesAddUpPerIdAndUnitInFirstSeenOrder) {
    // mu_1 pho_thong 60 at roll 0; dong_phu hp/number 30..150, hp/multi 0.02..0.08, crit_rate 0.01..0.05.
    TrangBiData item = Item("mu_1", ItemType::Mu, "pho_thong", 0);
    // Item gave the helmet p_def; with hp instead, the main line shares its id and unit with two
    // secondary lines and has to be merged with them.
    item.dongChinhCore.id = "hp";
    item.listDongPhuCore = {{"crit_rate", AttributeUnit::Multi, 0.5f},
                            {"hp", AttributeUnit::Number, 0.5f},
                            {"hp", AttributeUnit::Multi, 1},
                            {"hp", AttributeUnit::Number, 0}};
    // The secondary list is valued line by line and not merged, so both hp/Number lines remain: 30
    // + 0.5 * 120 = 90 and 30 + 0 = 30. The crit_rate line is 0.01 + 0.5 * 0.04 = 0.03.
    std::vector<Attribute> secondary = item.GetListDongPhu().ToList();
    EXPECT_EQ(Describe(secondary), Describe({{"crit_rate", AttributeUnit::Multi, 0.03f},
                                             {"hp", AttributeUnit::Number, 90},
                                             {"hp", AttributeUnit::Multi, 0.08f},
                                             {"hp", AttributeUnit::Number, 30}}));
    // Merging starts with the main line, which is why hp/Number comes first even though crit_rate
    // leads the secondary list. Its total is 60 + 90 + 30 = 180. The hp/Multi line keeps its own
    // entry because the unit is part of the key.
    std::vector<Attribute> all = item.GetAllAttribute().ToList();
    EXPECT_EQ(Describe(all), Describe({{"hp", AttributeUnit::Number, 180},
                                       {"crit_rate", AttributeUnit::Multi, 0.03f},
                                       {"hp", AttributeUnit::Multi, 0.08f}}));
    EXPECT_EQ(item.GetAttributeTotalValue("hp", AttributeUnit::Number), 180);
    // A stat the item lacks totals 0 and is no error, so callers can ask for any id without
    // checking first.
    EXPECT_EQ(item.GetAttributeTotalValue("p_dmg", AttributeUnit::Number), 0);
    // Combat power is taken from the merged lines, the same list that GetAllAttribute returns.
    EXPECT_FLOAT_EQ(item.GetLucChien(), DataSystem::LucChien::CalculateLucChien(all));

    TrangBiData plain = Item("mu_1", ItemType::Mu, "pho_thong", 1);  // 78 hp
    plain.dongChinhCore.id = "hp";
    // The difference is the first item minus the second: 180 - 78 = 102. Swapping the arguments
    // would turn the sign round.
    EXPECT_EQ(TrangBiData::CalculateChenhLech(item, plain, "hp", AttributeUnit::Number), 102);
    // Without an item to compare against, the other side counts as 0 and the whole 180 is the
    // gain.
    EXPECT_EQ(TrangBiData::CalculateChenhLech(item, std::nullopt, "hp", AttributeUnit::Number), 180);

    // A line the game data cannot value names what it lacks.
    item.listDongPhuCore.push_back({"crit_rate", AttributeUnit::Number, 0.5f});
    // A try block is used where EXPECT_THROW would do for the type alone, because the message
    // matters too: it must name both the stat and the unit. crit_rate has a Multi row but none as
    // Number.
    try {
        item.GetAllAttribute().ToList();
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("dong_phu row for 'crit_rate' as Number"), std::string::npos);
    }
}

TEST_F(EquipmentItems, TextsAndPicturesComeFromTheCatalogue) {
    TrangBiData item = Item("vk_6", ItemType::VuKhi, "su_thi", 0);
    EXPECT_EQ(item.GetIcon(), "Icon/TrangBi/vk_6");
    EXPECT_EQ(item.GetCapYeuCau(), 50);
    EXPECT_EQ(item.GetLoaiHinhID(), "loai hinh kiem");
    using Kovalt::Language::LanguageGroup;
    using Kovalt::Language::LanguageManager;
    // The names are compared with what LanguageManager returns for the same key, so the test
    // checks which key is used and does not depend on the wording of a translation.
    EXPECT_EQ(item.GetLoaiHinhName(), LanguageManager::GetText(LanguageGroup::Name, "loai hinh kiem"));
    EXPECT_EQ(item.GetName(), LanguageManager::GetText(LanguageGroup::Name, "vk_6"));
    EXPECT_EQ(item.GetPhamChatName(), LanguageManager::GetText(LanguageGroup::Name, "su_thi"));
    // An unknown id is handled in two ways: the static icon lookup returns an empty result, while
    // the required level on an item throws.
    EXPECT_FALSE(TrangBiData::GetIconFromID("no such item"));
    EXPECT_THROW(Item("no such item", ItemType::VuKhi, "su_thi", 0).GetCapYeuCau(), std::runtime_error);
    // The item id is valid here and only the quality is unknown, which surfaces as
    // std::out_of_range and not as the std::runtime_error of a missing item. Callers that catch
    // one type do not catch the other.
    EXPECT_THROW(Item("vk_1", ItemType::VuKhi, "vang", 0).GetDongChinh(), std::out_of_range);
}

// Needs no fixture, since the conversions use neither a world nor game data. Reading ignores case,
// so "AO" and "Mu" match, but the underscore is required: "vu khi" gives Null, as does an empty
// text.
TEST(ItemTypes, AreReadAndWrittenByTheirTexts) {
    struct {
        const char* text;
        ItemType type;
    } cases[] = {{"vu_khi", ItemType::VuKhi},
                 {"AO", ItemType::Ao},
                 {"quan", ItemType::Quan},
                 {"Mu", ItemType::Mu},
                 {"nguyen_lieu", ItemType::NguyenLieu},
                 {"vu khi", ItemType::Null},
                 {"", ItemType::Null}};
    for (const auto& c : cases) EXPECT_EQ(ItemTypeExtension::FromString(c.text), c.type) << c.text;
    EXPECT_EQ(ItemTypeExtension::ToString(ItemType::Quan), "quan");
    EXPECT_EQ(ItemTypeExtension::ToString(ItemType::NguyenLieu), "nguyen_lieu");
    // Null has no text, so ToString returns an empty result. Reading and writing are therefore not
    // symmetric: FromString maps unknown texts to Null, yet Null can't be written back.
    EXPECT_FALSE(ItemTypeExtension::ToString(ItemType::Null));
    // MemberName gives the enumerator's spelling, "VuKhi", which differs from the data text
    // "vu_khi" used in the tables.
    EXPECT_EQ(ItemTypeExtension::MemberName(ItemType::VuKhi), "VuKhi");
}

// The arguments of one RandomID call with the catalogue id it must return.
struct RandomIDCase {
    const char* name;
    ItemType type;
    int sao;
    const char* heNhanVat;
    int level;
    const char* id;  // null: no catalogue item
};

class EquipmentCatalogueIds : public EquipmentItems, public ::testing::WithParamInterface<RandomIDCase> {};

// No seed is set, because the id follows from type, stars, class and level band alone. Levels 1 to
// 49, 50 to 99 and 100 are the bands seen here; a three-star armour at level 99 still falls in the
// middle band and gives ao_8.
TEST_P(EquipmentCatalogueIds, AreTheFirstOfTheTypeStarsClassAndLevelBand) {
    const RandomIDCase& c = GetParam();
    // The null check has to come first: a row without an id expects an exception, and a null
    // pointer must not reach the comparison with the returned string.
    if (c.id) {
        EXPECT_EQ(TrangBiData::RandomID(c.type, c.sao, c.heNhanVat, c.level), c.id);
    } else {
        try {
            TrangBiData::RandomID(c.type, c.sao, c.heNhanVat, c.level);
            ADD_FAILURE() << "expected no item";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), TrangBiData::kNoCatalogueItem);
        }
    }
}

// The level rows sit on both sides of each band edge, 49 against 50 and 99 against 100, where an
// off-by-one would show. The last three rows each break one condition, the stars, the class or the
// type, and keep the others valid.
INSTANTIATE_TEST_SUITE_P(
    , EquipmentCatalogueIds,
    ::testing::Values(RandomIDCase{"Level1", ItemType::VuKhi, 1, "kiem_si", 1, "vk_1"},
                      RandomIDCase{"Level49", ItemType::VuKhi, 1, "kiem_si", 49, "vk_1"},
                      RandomIDCase{"Level50", ItemType::VuKhi, 1, "kiem_si", 50, "vk_6"},
                      RandomIDCase{"Level99", ItemType::Ao, 3, "kiem_si", 99, "ao_8"},
                      RandomIDCase{"Level100", ItemType::VuKhi, 1, "kiem_si", 100, "vk_11"},
                      RandomIDCase{"HelmetFiveStarsLevel100", ItemType::Mu, 5, "kiem_si", 100, "mu_15"},
                      RandomIDCase{"NoSuchStars", ItemType::VuKhi, 6, "kiem_si", 1, nullptr},
                      RandomIDCase{"NoSuchClass", ItemType::Quan, 1, "phap_su", 1, nullptr},
                      RandomIDCase{"NotEquipment", ItemType::NguyenLieu, 1, "kiem_si", 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipmentItems, WeightedPicksNeverRunPastAFullTable) {
    // The seed makes the counts below the same on each run, so the tolerance can't fail by chance.
    GetWorld().GetRandom().Seed(7);
    const BangTiLe<std::string> table = {{"A", 30}, {"B", 70}};
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[TrangBiData::RandomFromBangTiLe(table)];
    // This check must stand before the next one: seen["A"] inserts a missing key and could raise
    // the size to 2 by itself.
    EXPECT_EQ(seen.size(), 2u);
    // A weight of 30 out of 100 over 2000 draws gives 600 expected hits. The margin of 100 is
    // about five standard deviations, each roughly 20.
    EXPECT_NEAR(seen["A"], 600, 100);
    // A table that falls short of 100 is a content error, reported as such.
    const BangTiLe<int> shortStars = {{1, 50}};
    // With a single entry of weight 50, about half of the 200 draws fall past the end and throw,
    // so around 100 failures are expected. The limit of 50 leaves wide room while still proving
    // that the gap is reported and not filled with the last entry.
    int failures = 0;
    for (int i = 0; i < 200; ++i) {
        try {
            // A draw that does succeed can only be the one entry of the table.
            EXPECT_EQ(TrangBiData::RandomSao(shortStars), 1);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), DataSystem::TableBangTiLe::kSumError);
            ++failures;
        }
    }
    EXPECT_GT(failures, 50);
}

// The inputs of one generation and what must come out; secondary is the number of secondary lines
// that the quality brings, from 0 at pho_thong to 4 at huyen_thoai.
struct GenerationCase {
    const char* name;
    LoaiSucManh kind;
    const char* type;
    const char* quality;
    const char* mainID;
    ItemType itemType;
    size_t secondary;
};

class EquipmentGeneration : public EquipmentItems, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(EquipmentGeneration, DrawsTypeStarsQualityAndLines) {
    const GenerationCase& c = GetParam();
    // Each table holds one entry of weight 100, so type, quality and stars are certain. Only the
    // rolls and the choice of secondary lines stay random, and the checks below state ranges for
    // those.
    TrangBiData item = TrangBiData::RandomTrangBiData(c.kind, "kiem_si", 60, {{c.type, 100}},
                                                      {{c.quality, 100}}, {{3, 100}});
    EXPECT_EQ(item.itemType, c.itemType);
    EXPECT_EQ(item.sao, 3);
    // Generation must take its id from the same lookup, here with level 60 and three stars, so the
    // two can't drift apart.
    EXPECT_EQ(item.id, TrangBiData::RandomID(c.itemType, 3, "kiem_si", 60));
    EXPECT_EQ(item.phamChatID, c.quality);
    EXPECT_EQ(item.cuongHoa, 0);
    EXPECT_EQ(item.dongChinhCore.id, c.mainID);
    EXPECT_EQ(item.dongChinhCore.unit, AttributeUnit::Number);
    // A fresh item stores rolls, so main and secondary values stay between 0 and 1 whatever the
    // stat's real size is.
    EXPECT_GE(item.dongChinhCore.value, 0);
    EXPECT_LE(item.dongChinhCore.value, 1);
    ASSERT_EQ(item.listDongPhuCore.size(), c.secondary);
    for (const Attribute& line : item.listDongPhuCore) {
        EXPECT_NE(line.unit, AttributeUnit::Null) << line.id;
        EXPECT_GE(line.value, 0);
        EXPECT_LE(line.value, 1);
        // GetDongPhu throws when the game data has no row for the line's id and unit. Generation
        // must therefore draw only pairs that can be valued later.
        EXPECT_NO_THROW(item.GetDongPhu(line)) << line.id;
    }
}

// The kind decides the main stat of weapons only: Physic gives p_dmg, Magic and Null both give
// m_dmg. The other types have a fixed stat, so trousers get m_def even with Physic.
INSTANTIATE_TEST_SUITE_P(, EquipmentGeneration,
                         ::testing::Values(GenerationCase{"PhysicalWeapon", LoaiSucManh::Physic, "vu_khi",
                                                          "pho_thong", "p_dmg", ItemType::VuKhi, 0},
                                           GenerationCase{"MagicWeapon", LoaiSucManh::Magic, "vu_khi",
                                                          "thanh_dong", "m_dmg", ItemType::VuKhi, 1},
                                           GenerationCase{"WeaponOfNoKind", LoaiSucManh::Null, "vu_khi",
                                                          "bach_ngan", "m_dmg", ItemType::VuKhi, 2},
                                           GenerationCase{"Armour", LoaiSucManh::Physic, "ao", "su_thi",
                                                          "p_def", ItemType::Ao, 3},
                                           GenerationCase{"Trousers", LoaiSucManh::Physic, "quan",
                                                          "huyen_thoai", "m_def", ItemType::Quan, 4},
                                           GenerationCase{"Helmet", LoaiSucManh::Magic, "mu", "huyen_thoai",
                                                          "hp", ItemType::Mu, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipmentItems, ASeededGenerationIsRepeatable) {
    const BangTiLe<std::string> types = {{"vu_khi", 25}, {"ao", 25}, {"quan", 25}, {"mu", 25}};
    const BangTiLe<std::string> qualities = {{"pho_thong", 20}, {"bach_ngan", 40}, {"huyen_thoai", 40}};
    const BangTiLe<int> stars = {{1, 50}, {2, 50}};
    // Draws twenty items and joins their saved form, so a difference in any saved member shows up
    // in the comparison.
    auto draw = [&] {
        std::string out;
        for (int i = 0; i < 20; ++i)
            out += Kovalt::SaveGame::Json::Write(
                TrangBiData::RandomTrangBiData(LoaiSucManh::Physic, "kiem_si", 1, types, qualities, stars));
        return out;
    };
    GetWorld().GetRandom().Seed(42);
    const std::string first = draw();
    // The generator has to be set back to 42 before the second run; otherwise it would go on from
    // where the first run stopped and give other items.
    GetWorld().GetRandom().Seed(42);
    EXPECT_EQ(draw(), first);
    // Another seed must change the result, which guards against a generation that ignores the
    // generator and would pass the check above.
    GetWorld().GetRandom().Seed(43);
    EXPECT_NE(draw(), first);
    // The main line of any type other than equipment has no stat.
    EXPECT_THROW(TrangBiData::RandomDongChinh(LoaiSucManh::Physic, ItemType::NguyenLieu), std::out_of_range);
}

TEST_F(EquipmentItems, NextUpgradeAndStarCostLessTheVipDiscount) {
    // The price of 1005 is chosen so that 10 % off is not a whole number. The existing rows of
    // both bonuses are deleted first, so only the two inserted here can apply.
    PackGameData(
        "UPDATE cuong_hoa_vu_khi SET price = 1005 WHERE cuong_hoa = 4;"
        "DELETE FROM vip_bonus WHERE bonus_id IN ('giam percent price cuong hoa', 'giam percent price luyen "
        "kim');"
        "INSERT INTO vip_bonus VALUES (1, 'giam percent price cuong hoa', 10), (2, 'giam percent price luyen "
        "kim', "
        "20);");
    // The methods of an item price the step after its current one: at upgrade 3 and five stars the
    // weapon asks for upgrade 4 and star 6. The static forms take the target step directly.
    TrangBiData weapon = Item("vk_1", ItemType::VuKhi, "pho_thong", 0, 5, 3);
    TrangBiData helmet = Item("mu_1", ItemType::Mu, "pho_thong", 0, 6, 3);
    EXPECT_EQ(weapon.GetPriceCuongHoa(), 1005);
    // The helmet stands at the same upgrade but uses the armour table, which the changed weapon
    // price does not touch.
    EXPECT_EQ(helmet.GetPriceCuongHoa(), 800);
    EXPECT_EQ(weapon.GetSoLuongBotCuongHoa(), 8);
    EXPECT_EQ(TrangBiData::GetSoLuongBotCuongHoa(20, ItemType::Quan), 72);
    EXPECT_EQ(weapon.GetPriceLuyenKim(), 50);
    EXPECT_EQ(weapon.GetSoLuongBotLuyenKim(), 20);
    EXPECT_EQ(weapon.GetLoaiTienLuyenKim(), MoneyType::Ruby);
    // The currency changes between two steps: star 5 is paid in coins, while the weapon above,
    // going from star 5 to 6, pays in rubies.
    EXPECT_EQ(TrangBiData::GetLoaiTienLuyenKim(5), MoneyType::Coin);

    SetVipPoints(100);                          // VIP 1: 10 % off upgrades
    EXPECT_EQ(weapon.GetPriceCuongHoa(), 904);  // 904.5 truncated
    // The upgrade discount must not leak into the star price, which has a bonus of its own that
    // starts at VIP 2.
    EXPECT_EQ(weapon.GetPriceLuyenKim(), 50);
    SetVipPoints(300);  // VIP 2: also 20 % off stars
    EXPECT_EQ(weapon.GetPriceLuyenKim(), 40);
    EXPECT_EQ(helmet.GetPriceLuyenKim(), 64);

    // The step after the last one of the game data is not a price of 0.
    EXPECT_THROW(TrangBiData::GetPriceCuongHoa(21, ItemType::VuKhi), std::runtime_error);
    // Star 11 lies beyond the table just as upgrade 21 does. Throwing keeps a caller from offering
    // a free step on a finished item.
    EXPECT_THROW(TrangBiData::GetPriceLuyenKim(11), std::runtime_error);
}

TEST_F(EquipmentItems, SellPriceAndDismantleYieldAddTheLevelStarsAndQuality) {
    // Weapon: upgrade 2 (80 / 3), 3 stars (180 / 6), bach_ngan (200 / 8).
    TrangBiData weapon = Item("vk_3", ItemType::VuKhi, "bach_ngan", 0, 3, 2);
    // Armour: upgrade 2 (60 / 3), 3 stars (150 / 6), bach_ngan (160 / 6).
    TrangBiData armour = Item("ao_3", ItemType::Ao, "bach_ngan", 0, 3, 2);
    // The sell price is the sum of three table values: 80 + 180 + 200 = 460 for the weapon, and 60
    // + 150 + 160 = 370 for the armour, whose type has its own values.
    EXPECT_EQ(InventoryDI::TinhGiaBanTrangBi(weapon), 460);
    EXPECT_EQ(InventoryDI::TinhGiaBanTrangBi(armour), 370);
    EXPECT_EQ(InventoryDI::TinhGiaBanTrangBi(std::vector<TrangBiData>{weapon, armour}), 830);
    // The list overload adds up single prices, so an empty selection is worth 0 and does not fail.
    EXPECT_EQ(InventoryDI::TinhGiaBanTrangBi(std::vector<TrangBiData>{}), 0);
    // Starting at -1 reveals an output that was never written, since 0 could pass for a real
    // yield.
    int botCuongHoa = -1, botLuyenKim = -1;
    InventoryDI::TinhNguyenLieuPhanTachTrangBi(weapon, botCuongHoa, botLuyenKim);
    // Upgrade level and quality both yield upgrade powder, 3 + 8 = 11, while the stars alone give
    // the 6 star powder.
    EXPECT_EQ(botCuongHoa, 11);
    EXPECT_EQ(botLuyenKim, 6);
    InventoryDI::TinhNguyenLieuPhanTachTrangBi(armour, botCuongHoa, botLuyenKim);
    // The outputs are overwritten and not added to: 3 + 6 = 9, where a running sum would show 20.
    EXPECT_EQ(botCuongHoa, 9);
    EXPECT_EQ(botLuyenKim, 6);

    // An upgrade level without a row must stop the valuation with the table's name in the message,
    // not count as 0 and sell the item too cheaply.
    weapon.cuongHoa = 99;
    try {
        InventoryDI::TinhGiaBanTrangBi(weapon);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("destroy_cuong_hoa"), std::string::npos) << e.what();
    }
}

}  // namespace
