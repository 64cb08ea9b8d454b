// Adventure progress: the next battle's choice, level records and the rules drawn from them, star
// totals, chapters, and the rewards and drops of a kill.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "progress/adventure/AdventureLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "storage/language/LanguageManager.h"
#include "storage/savegame/Json.h"
#include "tests/progress/ProgressTest.h"

using thornvale::test::ProgressTest;

namespace {

// Starts each test with vuro selected. The helpers wrap static calls, so what they change lives in
// the save game and not in the fixture.
class AdventureProgress : public ProgressTest {
protected:
    void SetUp() override { StartAsVuro(); }
    // A battle started on the level and won with the stars.
    static void Win(int chapter, int level, int stars, int doKho = 0) {
        // Choosing the difficulty comes first, as in a real fight: it creates the level's record,
        // which the stars then update.
        AdventureLevelDI::SetDoKhoDaChon(chapter, level, doKho);
        // Stars sit on one running scale of three per difficulty, so 2 stars at difficulty 1 are
        // stored as 2 + 3 = 5.
        AdventureLevelDI::SetStarReached(chapter, level, stars + 3 * doKho);
    }
    static std::pair<int, int> MaxLevelCanPlay() {
        // The -1 values show up in a failed comparison if the call leaves its output arguments
        // unwritten.
        std::pair<int, int> at{-1, -1};
        AdventureLevelDI::GetMaxLevelCanPlay(at.first, at.second);
        return at;
    }
};

// With no records at all, both the selected and the furthest level fall back to chapter 0, level
// 0. Difficulty 0 needs no stars and is open, while difficulty 1 is closed. The selected level has
// no record yet, so its data is empty.
TEST_F(AdventureProgress, ANewSaveStartsAtTheFirstLevel) {
    int chapter = -1, level = -1;
    AdventureLevelDI::GetLevelSelected(chapter, level);
    EXPECT_EQ(chapter, 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(MaxLevelCanPlay(), std::make_pair(0, 0));
    EXPECT_TRUE(AdventureLevelDI::IsDoKhoUnlocked(0, 0, 0));
    EXPECT_FALSE(AdventureLevelDI::IsDoKhoUnlocked(0, 0, 1));
    EXPECT_FALSE(AdventureLevelDI::GetLevelDataSelected());
    EXPECT_EQ(AdventureLevelDI::GetTotalStarReached(), 0);
}

TEST_F(AdventureProgress, TheChoiceOfTheNextBattleIsKept) {
    AdventureLevelDI::SetLevelSelected(1, 4);
    AdventureLevelDI::SetListVatPhamChuDongDaChon({"hoi mau", "tang damage"});
    AdventureLevelDI::SetListVatPhamBiDongDaChon({"tang def", "hoi mau", "tang def"});
    // One call removes one entry, the first that matches. From "tang def", "hoi mau", "tang def"
    // it leaves "hoi mau", "tang def", with the order kept.
    AdventureLevelDI::RemoveVatPhamBiDongDaChon("tang def");
    // Removing a name that is not in the list leaves the list as it was.
    AdventureLevelDI::RemoveVatPhamChuDongDaChon("no such item");
    // The restart makes the checks below depend on what was saved, not on the world that made the
    // choice.
    RestartGame();
    int chapter = -1, level = -1;
    AdventureLevelDI::GetLevelSelected(chapter, level);
    EXPECT_EQ(std::make_pair(chapter, level), std::make_pair(1, 4));
    EXPECT_EQ(AdventureLevelDI::GetListVatPhamChuDongDaChon(),
              (std::vector<std::string>{"hoi mau", "tang damage"}));
    EXPECT_EQ(AdventureLevelDI::GetListVatPhamBiDongDaChon(),
              (std::vector<std::string>{"hoi mau", "tang def"}));
    // Compares the whole text, so a renamed, added or reordered field of the saved form fails
    // here.
    EXPECT_EQ(Kovalt::SaveGame::Json::Write(AdventureLevelDI::Load()),
              R"({"chapterSelected":1,"levelSelected":4,"m_vatPhamChuDongDaChon":["hoi mau","tang damage"],)"
              R"("m_vatPhamBiDongDaChon":["hoi mau","tang def"]})");
}

TEST_F(AdventureProgress, FightingCreatesTheLevelsRecordWithoutStars) {
    AdventureLevelDI::SetLevelSelected(0, 6);
    // Choosing a difficulty is enough to create the record; no stars have to be won.
    AdventureLevelDI::SetDoKhoDaChon(0, 6, 1);
    auto rows = ProgressStore::GetRows("Level Adventure/Chapter 0");
    ASSERT_EQ(rows.size(), 1u);
    // The chapter is part of the type the row is stored under, and the level is its resource id,
    // kept as text.
    EXPECT_EQ(rows[0].resourceID, "6");
    EXPECT_EQ(rows[0].amount, 1);
    EXPECT_EQ(rows[0].dataJson, R"({"chapter":0,"level":6,"starReached":0,"doKhoDaChon":1})");
    auto record = AdventureLevelDI::GetLevelDataSelected();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->doKhoDaChon, 1);
    // The record carries the row it was read from, so the two ids must agree.
    EXPECT_EQ(record->rowUR->id, rows[0].id);

    // A second choice updates the existing row: the difficulty changes and the chapter still has
    // one row. Level 7 was never fought and has no record.
    AdventureLevelDI::SetDoKhoDaChon(0, 6, 0);
    EXPECT_EQ(AdventureLevelDI::GetLevelData(0, 6)->doKhoDaChon, 0);
    EXPECT_EQ(ProgressStore::GetRows("Level Adventure/Chapter 0").size(), 1u);
    EXPECT_FALSE(AdventureLevelDI::GetLevelData(0, 7));
}

// The highest open difficulty is the stored stars divided by three, rounded down: 2 gives 0, 3
// gives 1, 7 gives 2 and 9 gives 3.
struct DifficultyCase {
    const char* name;
    int starReached;  // -1: no record
    int highestOpen;
};

class AdventureDifficulties : public AdventureProgress,
                              public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(AdventureDifficulties, OpenAtThreeStarsEach) {
    const DifficultyCase& c = GetParam();
    // A negative count skips the write, so that case covers a missing record, which differs from a
    // record with zero stars.
    if (c.starReached >= 0) AdventureLevelDI::SetStarReached(0, 3, c.starReached);
    for (int doKho = 0; doKho <= 3; ++doKho)
        EXPECT_EQ(AdventureLevelDI::IsDoKhoUnlocked(0, 3, doKho), doKho <= c.highestOpen) << doKho;
    // Stars won on level 3 open nothing on level 4.
    EXPECT_FALSE(AdventureLevelDI::IsDoKhoUnlocked(0, 4, 1));
}

INSTANTIATE_TEST_SUITE_P(, AdventureDifficulties,
                         ::testing::Values(DifficultyCase{"NoRecord", -1, 0}, DifficultyCase{"NoStars", 0, 0},
                                           DifficultyCase{"TwoStars", 2, 0},
                                           DifficultyCase{"ThreeStars", 3, 1},
                                           DifficultyCase{"OneStarAtDifficulty2", 7, 2},
                                           DifficultyCase{"ThreeStarsAtDifficulty2", 9, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdventureProgress, AReplayKeepsTheBetterStars) {
    Win(0, 2, 3);
    EXPECT_TRUE(AdventureLevelDI::IsDoKhoUnlocked(0, 2, 1));
    // A later 2-star win does not close difficulty 1 again.
    Win(0, 2, 2);
    EXPECT_EQ(AdventureLevelDI::GetLevelData(0, 2)->starReached, 3);
    EXPECT_TRUE(AdventureLevelDI::IsDoKhoUnlocked(0, 2, 1));
    // The return value tells whether the stars were raised: 1 is below the stored 3 and is
    // refused, 5 is above it and replaces it.
    EXPECT_FALSE(AdventureLevelDI::SetStarReached(0, 2, 1));
    EXPECT_TRUE(AdventureLevelDI::SetStarReached(0, 2, 5));
    EXPECT_EQ(AdventureLevelDI::GetLevelData(0, 2)->starReached, 5);
    // Choosing a difficulty keeps the stars.
    AdventureLevelDI::SetDoKhoDaChon(0, 2, 1);
    EXPECT_EQ(AdventureLevelDI::GetLevelData(0, 2)->starReached, 5);
}

// Chapters 1 and 10 begin with the same digit, so a lookup that matched only the start of the
// chapter's name would mix their records and totals.
TEST_F(AdventureProgress, ChaptersKeepTheirOwnRecordsAndTotals) {
    Win(1, 2, 3);
    Win(10, 2, 1);
    Win(10, 3, 3, 2);  // 3 stars at difficulty 2 count 9
    // A record without stars adds nothing, so chapter 1 stays at 3.
    AdventureLevelDI::SetDoKhoDaChon(1, 5, 0);
    EXPECT_EQ(AdventureLevelDI::GetLevelData(1, 2)->starReached, 3);
    EXPECT_EQ(AdventureLevelDI::GetLevelData(10, 2)->starReached, 1);
    EXPECT_EQ(AdventureLevelDI::GetLevelData(10, 2)->chapter, 10);
    EXPECT_FALSE(AdventureLevelDI::GetLevelData(0, 2));
    EXPECT_EQ(AdventureLevelDI::GetTotalStarReached(1), 3);
    // Level 2 gives 1 and level 3 gives 3 + 3 * 2 = 9, which makes 10; with the 3 of chapter 1 the
    // overall total is 13.
    EXPECT_EQ(AdventureLevelDI::GetTotalStarReached(10), 10);
    EXPECT_EQ(AdventureLevelDI::GetTotalStarReached(2), 0);
    EXPECT_EQ(AdventureLevelDI::GetTotalStarReached(), 13);

    // A record that no longer parses counts nothing and leaves the others readable.
    auto row = *ProgressStore::GetRow("Level Adventure/Chapter 10", "2");
    row.dataJson = "[broken";
    ASSERT_TRUE(row.Commit());
    // The broken record held 1 star, so 13 drops to 12. Totals skip such a record, but reading it
    // directly throws, as the next check shows.
    EXPECT_EQ(AdventureLevelDI::GetTotalStarReached(), 12);
    EXPECT_THROW(AdventureLevelDI::GetLevelData(10, 2), std::runtime_error);
}

TEST_F(AdventureProgress, TheFurthestLevelFollowsTheNewestRecordWithStars) {
    Win(0, 5, 2);
    // Pressing fight on level 6 creates its record; the battle is lost.
    AdventureLevelDI::SetDoKhoDaChon(0, 6, 0);
    // The record of level 6 has no stars and is passed over. The newest one with stars is level 5,
    // so level 6 is the furthest playable.
    EXPECT_EQ(MaxLevelCanPlay(), std::make_pair(0, 6));
    Win(0, 14, 1);
    // Level 14 is the last of its chapter, so the level after it is the first of chapter 1.
    EXPECT_EQ(MaxLevelCanPlay(), std::make_pair(1, 0));
    // The newest record counts, not the highest level.
    Win(0, 2, 3);
    EXPECT_EQ(MaxLevelCanPlay(), std::make_pair(0, 3));
    // Despite its name, this returns the level won last, 2, and not 14.
    EXPECT_EQ(AdventureLevelDI::GetHighestLevelWithAtLeastOneStar()->level, 2);
}

TEST_F(AdventureProgress, TheNextLevelCrossesIntoTheNextChapter) {
    struct {
        int chapter, level, nextChapter, nextLevel;
    } cases[] = {{0, 3, 0, 4}, {0, 14, 1, 0}, {2, 14, 3, 0}};
    for (const auto& c : cases) {
        AdventureLevelDI::SetLevelSelected(c.chapter, c.level);
        int chapter = -1, level = -1;
        AdventureLevelDI::GetNextLevelOfLevelSelecting(chapter, level);
        EXPECT_EQ(std::make_pair(chapter, level), std::make_pair(c.nextChapter, c.nextLevel)) << c.level;
        // After the last level of chapter 2 the answer is chapter 3, level 0, which does not
        // exist. The next level is worked out without that check, so a caller must ask HasLevel
        // before using it.
        EXPECT_EQ(AdventureLevelDI::HasLevel(chapter, level), c.nextChapter < 3) << c.chapter;
    }
    EXPECT_EQ(AdventureLevelDI::GetLevelMaxOfChapter(0), 14);
    EXPECT_FALSE(AdventureLevelDI::HasLevel(0, 15));
    // An unknown chapter throws here, whereas HasLevel answers false.
    EXPECT_THROW(AdventureLevelDI::GetLevelMaxOfChapter(7), std::runtime_error);
}

TEST_F(AdventureProgress, ChaptersAreNamedAndMapped) {
    // Chapters count from 0 in code and from 1 in texts and map paths: chapter 0 is "chuong 1" and
    // "Map/Chapter 1". A chapter without a name gives an empty result.
    EXPECT_EQ(AdventureLevelDI::GetChapterName(0),
              Kovalt::Language::LanguageManager::GetText(Kovalt::Language::LanguageGroup::Name, "chuong 1"));
    EXPECT_FALSE(AdventureLevelDI::GetChapterName(9));
    // Nothing has been selected yet, so this is the map of the default chapter 0.
    EXPECT_EQ(AdventureLevelDI::GetChapterSelectedLinkMap(), "Map/Chapter 1");
    AdventureLevelDI::SetLevelSelected(1, 0);
    EXPECT_EQ(AdventureLevelDI::GetChapterSelectedLinkMap(), "Map/Chapter 2");
}

// These amounts come from the packaged game data and need updating here when that data changes.
TEST_F(AdventureProgress, KillsPayExperienceAndCoinsPerEnemyLevel) {
    EXPECT_EQ(AdventureLevelDI::GetExpTheoLevel(), 20);
    EXPECT_EQ(AdventureLevelDI::GetCoinTheoLevel(), 10);
}

TEST_F(AdventureProgress, ASeededDrawDropsTheSameOnEveryRun) {
    // Writes the drops of 300 kills into one text, so that comparing two texts compares kind,
    // amount and order at once.
    auto draws = [] {
        std::string out;
        int nothing = 0;
        for (int i = 0; i < 300; ++i) {
            int ruby = 0;
            std::optional<StringIntPair> material;
            std::optional<TrangBiData> item;
            // Levels stay within 0 to 14 and difficulties within 0 to 2, which all have tables. As
            // 15 is a multiple of 3, a level meets just one difficulty: level 4 is drawn at
            // difficulty 1 throughout.
            AdventureLevelDI::FallItemWithTiLe(i % 15, i % 3, ruby, material, item);
            if (ruby) out += "ruby " + std::to_string(ruby) + ";";
            if (material) out += material->key + " " + std::to_string(material->value) + ";";
            if (item) out += Kovalt::SaveGame::Json::Write(*item) + ";";
            nothing += !ruby && !material && !item;
        }
        // The packaged tables leave most of the range as no drop.
        EXPECT_GT(nothing, 150);
        return out;
    };
    GetWorld().GetRandom().Seed(2024);
    const std::string first = draws();
    // Makes sure the sequence contains at least one weapon, so the comparison below also covers
    // the random parts of an item.
    EXPECT_NE(first.find("\"id\":\"vk_"), std::string::npos);
    // Seeding again restarts the sequence; without it the second run would continue from where the
    // first stopped.
    GetWorld().GetRandom().Seed(2024);
    EXPECT_EQ(draws(), first);
}

// One kill and its expected drop. At most one of ruby, material and item is set; none of them
// means that nothing falls.
struct DropCase {
    const char* name;
    int level;
    int doKho;
    int ruby;
    const char* material;  // "id amount", or null
    ItemType itemType;     // Null: no item
};

class AdventureDrops : public AdventureProgress, public ::testing::WithParamInterface<DropCase> {
protected:
    // Repacking comes before the base SetUp because the new data must be in place before game data
    // is first read. The ids name levels counted from 1, so "1,6,11" serves levels 0, 5 and 10.
    // Fractional amounts check the cut to whole numbers, and the chance of 0 gives a table that
    // drops nothing.
    void SetUp() override {
        // One certain drop per group, so each case shows which table its level draws from.
        PackGameData(
            "UPDATE bang_ti_le SET data_json = '{\"vu_khi\": {\"ti_le\": 100, \"so_luong\": 1}}' WHERE id = "
            "'adventure/fall item/1,6,11';"
            "UPDATE bang_ti_le SET data_json = '{\"bot cuong hoa\": {\"ti_le\": 100, \"so_luong\": 4.9}}' "
            "WHERE id = "
            "'adventure/fall item/2,7,12';"
            "UPDATE bang_ti_le SET data_json = '{\"ruby\": {\"ti_le\": 100, \"so_luong\": 2.7}}' WHERE id = "
            "'adventure/fall item/3,8,13';"
            "UPDATE bang_ti_le SET data_json = '{\"ruby\": {\"ti_le\": 0, \"so_luong\": 5}}' WHERE id = "
            "'adventure/fall item/4,9,14';"
            "UPDATE bang_ti_le SET data_json = '{\"bot luyen kim\": {\"ti_le\": 100, \"so_luong\": 1}}' "
            "WHERE id = "
            "'adventure/fall item/5,10,15';");
        AdventureProgress::SetUp();
    }
};

TEST_P(AdventureDrops, ComeFromTheTableOfTheLevelsGroup) {
    const DropCase& c = GetParam();
    // The outputs start with old values, so a call that did not reset what it does not drop would
    // fail the checks below.
    int ruby = -1;
    std::optional<StringIntPair> material = StringIntPair("old", 1);
    std::optional<TrangBiData> item = TrangBiData{};
    AdventureLevelDI::FallItemWithTiLe(c.level, c.doKho, ruby, material, item);
    EXPECT_EQ(ruby, c.ruby);
    EXPECT_EQ(material ? material->key + " " + std::to_string(material->value) : std::string("none"),
              c.material ? c.material : "none");
    // ASSERT stops the test on a mismatch.
    ASSERT_EQ(item.has_value(), c.itemType != ItemType::Null);
    EXPECT_TRUE(logs_.ContainsSubstring("Lucky Number: "));
    if (!c.material && !c.ruby && !item) {
        EXPECT_TRUE(logs_.Contains("Không rơi gì cả"));
    }
    if (item) {
        // Vuro fights physically at level 1; the stars follow the difficulty's table.
        EXPECT_EQ(item->itemType, c.itemType);
        EXPECT_EQ(item->dongChinhCore.id, "p_dmg");
        // The id is worked out again from the item's own stars, so this relies on RandomID giving
        // the same answer for the same type, stars, class and level.
        EXPECT_EQ(item->id, TrangBiData::RandomID(ItemType::VuKhi, item->sao, "kiem_si", 1));
        // Difficulty 2 may give 2 or 3 stars, so either is accepted; the other weapon case must
        // have 1.
        EXPECT_TRUE(c.doKho == 2 ? (item->sao == 2 || item->sao == 3) : item->sao == 1) << item->sao;
        EXPECT_TRUE(logs_.Contains("Rơi: vu_khi"));
    }
}

// Adding 1 to the level finds its group: 7 becomes 8, in "3,8,13", where 2.7 rubies are cut to 2.
// Level 1 becomes 2, in "2,7,12", where 4.9 is cut to 4. Level 13 becomes 14, whose table has the
// chance of 0.
INSTANTIATE_TEST_SUITE_P(
    , AdventureDrops,
    ::testing::Values(DropCase{"Level7FromThe3_8_13Group", 7, 0, 2, nullptr, ItemType::Null},
                      DropCase{"Level2", 2, 0, 2, nullptr, ItemType::Null},
                      DropCase{"Level12", 12, 1, 2, nullptr, ItemType::Null},
                      DropCase{"Level1PowderTruncated", 1, 0, 0, "bot cuong hoa 4", ItemType::Null},
                      DropCase{"Level4", 4, 0, 0, "bot luyen kim 1", ItemType::Null},
                      DropCase{"Level13DropsNothing", 13, 1, 0, nullptr, ItemType::Null},
                      DropCase{"Level0Weapon", 0, 0, 0, nullptr, ItemType::VuKhi},
                      DropCase{"Level10WeaponAtDifficulty2", 10, 2, 0, nullptr, ItemType::VuKhi}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdventureProgress, ALevelOrDifficultyWithoutTablesIsRefusedBeforeTheDraw) {
    struct {
        int level, doKho;
        const char* message;
    } cases[] = {{15, 0, "Level 15 has no drop table (the drop groups cover levels 0 to 14)"},
                 {-1, 0, "Level -1 has no drop table (the drop groups cover levels 0 to 14)"},
                 {4, 3, "Difficulty 3 has no star table ('adventure/sao/do kho 3')"}};
    for (const auto& c : cases) {
        // Cleared for each case, so that the check for the draw's log line concerns this call
        // alone.
        logs_.Clear();
        int ruby = 0;
        std::optional<StringIntPair> material;
        std::optional<TrangBiData> item;
        try {
            AdventureLevelDI::FallItemWithTiLe(c.level, c.doKho, ruby, material, item);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "expected a refusal";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The draw logs its number, so a missing line shows that the refusal came first and no
        // random number was logged for it.
        EXPECT_FALSE(logs_.ContainsSubstring("Lucky Number")) << c.level;
    }
    // Level 14 is the fifteenth and belongs to "5,10,15". Level 15 is past the last group and
    // gives an empty text and a log entry, not an exception.
    EXPECT_EQ(AdventureLevelDI::CreateLevelS(14), "5,10,15");
    EXPECT_EQ(AdventureLevelDI::CreateLevelS(15), "");
    EXPECT_TRUE(logs_.Contains("<color=red>Chưa code level này</color>"));
}

TEST_F(AdventureProgress, TablesAreLoadedOnce) {
    // The getters load their tables on first use, so they must run before the Init calls, which
    // then find the tables present and only log that.
    EXPECT_EQ(AdventureLevelDI::GetBangTiLePhamChat().front().first, "pho_thong");
    EXPECT_EQ(AdventureLevelDI::GetBangTiLeSaoWithDoKho(1).size(), 2u);
    AdventureLevelDI::GetBangTiLeFallItemWithLevel(0);
    AdventureLevelDI::InitBangTiLePhamChat();
    AdventureLevelDI::InitDictBangTiLeSao();
    AdventureLevelDI::InitDictBangTiLeFallItem();
    EXPECT_TRUE(logs_.Contains("Bảng tỉ lệ phẩm chất đã init rồi!"));
    EXPECT_TRUE(logs_.Contains("Đã init dict bảng tỉ lệ sao rồi!"));
    EXPECT_TRUE(logs_.Contains("Đã init bảng tỉ lệ fall item rồi"));
}

// Only the experience row is spoilt, which keeps the failure apart from the coins.
class AdventureRewardTables : public AdventureProgress {
protected:
    void SetUp() override {
        PackGameData("UPDATE bang_ti_le SET data_json = '2.5' WHERE id = 'adventure/exp';");
        AdventureProgress::SetUp();
    }
};

TEST_F(AdventureRewardTables, ThatAreNotWholeNumbersAreNamed) {
    try {
        AdventureLevelDI::GetExpTheoLevel();
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& e) {
        // The message names the table, the row and the text found, so a bad value can be traced to
        // its data.
        EXPECT_STREQ(e.what(), "bang_ti_le 'adventure/exp' holds \"2.5\", not a whole number");
    }
    // The coins have their own row and still read normally after the failure.
    EXPECT_EQ(AdventureLevelDI::GetCoinTheoLevel(), 10);
}

}  // namespace
