// Records that read the game data: combat power, probability tables, key-value texts, units, names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "storage/datasystem/Attribute.h"
#include "storage/datasystem/AttributeUnit.h"
#include "storage/datasystem/LucChien.h"
#include "storage/datasystem/PhamChats.h"
#include "storage/datasystem/TableBangTiLe.h"
#include "storage/datasystem/TableKeyValue.h"
#include "storage/db/GameDataDB.h"
#include "storage/language/LanguageManager.h"
#include "tests/storage/StorageTest.h"

namespace {

using namespace DataSystem;
using thornvale::test::StorageTest;

// The rows are chosen for their edge cases. Units are written in mixed letter case, the keys of
// 'sao' are out of numeric order, 'broken' is valid JSON but an array, and 'nothing' is a row
// whose data is NULL. In luc_chien each row says how much power (luc_chien) a given amount of the
// stat (chi_so) is worth.
const char* kGameData =
    "CREATE TABLE luc_chien (id TEXT, type TEXT, chi_so REAL, luc_chien REAL);"
    "INSERT INTO luc_chien VALUES ('hp', 'number', 100, 20), ('p_dmg', 'Number', 1, 3), ('p_dmg', 'MULTI', "
    "0.01, 2);"
    "CREATE TABLE bang_ti_le (id TEXT, data_json TEXT);"
    "INSERT INTO bang_ti_le VALUES ('sao', '{\"3\": 10, \"1\": 60, \"2\": 30}'),"
    "  ('pham chat', '{\"su_thi\": 20, \"pho_thong\": 80}'), ('broken', '[1, 2]');"
    "CREATE TABLE key_value (id TEXT, data TEXT);"
    "INSERT INTO key_value VALUES ('goi ho tro', '[{\"id\": \"ve quay\", \"amount\": 2}]'), ('nothing', "
    "NULL);"
    "CREATE TABLE dong_phu (thuoc_tinh_id TEXT, unit TEXT COLLATE NOCASE, min REAL, max REAL);"
    "INSERT INTO dong_phu VALUES ('hp', 'Number', 30, 150), ('crit_rate', 'multi', 0.01, 0.05);";

// Every test starts with the packaged tables above. Execute changes the database the game code
// reads through GameDataDB, not the packaged text, so a test can alter rows without affecting the
// next one.
class GameDataRecords : public StorageTest {
protected:
    void SetUp() override { PackResource("Database/GameData", kGameData); }
    static void Execute(const std::string& sql) { Kovalt::GameDataDB::DBManager()->SetData(sql); }
};

// Power is the value divided by chi_so and multiplied by luc_chien: 500 hp give 500 / 100 * 20 =
// 100, and 0.1 of p_dmg as Multi gives 0.1 / 0.01 * 2 = 20. A stat or unit without a row counts as
// 0 instead of failing.
TEST_F(GameDataRecords, CombatPowerOfLinesByTheirIdAndUnit) {
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien(Attribute{"hp", AttributeUnit::Number, 500}), 100);
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien(Attribute{"hp", AttributeUnit::Multi, 500}), 0);  // no row
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien(Attribute{"crit_rate", AttributeUnit::Number, 1}), 0);
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien(Attribute{"p_dmg", AttributeUnit::Multi, 0.1f}), 20);
    // Without a unit the value is taken as a number: 7 / 1 * 3 = 21.
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien("p_dmg", 7), 21);
    // The list adds up to 100 + 20, and the line with the Null unit adds nothing.
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien(std::vector<Attribute>{{"hp", AttributeUnit::Number, 500},
                                                                       {"p_dmg", AttributeUnit::Multi, 0.1f},
                                                                       {"p_dmg", AttributeUnit::Null, 5}}),
                    120);
    // A stat dictionary takes every entry as a number.
    std::vector<std::pair<std::string, float>> stats = {{"p_dmg", 10}, {"hp", 1000}, {"move_speed", 5}};
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien(stats), 30 + 200);
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien(std::map<std::string, float>{{"p_dmg", 1}}), 3);
}

// The weight 1 is divided by chi_so 3 first and the value multiplies that quotient. EXPECT_EQ is
// used on purpose here, since it allows no rounding difference, while EXPECT_FLOAT_EQ accepts a
// few units in the last place.
TEST_F(GameDataRecords, CombatPowerIsComputedIn32BitFloatsQuotientFirst) {
    Execute("INSERT INTO luc_chien VALUES ('m_dmg', 'number', 3, 1)");
    float ratio = 1.0f / 3.0f;
    EXPECT_EQ(LucChien::CalculateLucChien("m_dmg", 3), 3.0f * ratio);
}

TEST_F(GameDataRecords, TheWeightsAreReadOncePerRun) {
    // This has to stand before any calculation, because the first one loads the table and keeps
    // it.
    EXPECT_FALSE(LucChien::dictTableLucChien());
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien("hp", 100), 20);
    ASSERT_TRUE(LucChien::dictTableLucChien());
    Execute("UPDATE luc_chien SET luc_chien = 40 WHERE id = 'hp'");
    // A fresh read would give 40 here.
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien("hp", 100), 20);  // the kept table answers
    RestartWorld();
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien("hp", 100), 20);  // a new run copies the packaged data again
}

TEST_F(GameDataRecords, ASecondRowOfAStatAndUnitFailsTheLoadAndKeepsNothing) {
    // The packaged row says 'MULTI' and this one 'multi'; they collide because units are compared
    // without regard to letter case. The calculation asks for hp, yet it fails, because the whole
    // table is loaded at once.
    Execute("INSERT INTO luc_chien VALUES ('p_dmg', 'multi', 0.02, 1)");
    EXPECT_THROW(LucChien::CalculateLucChien("hp", 100), std::runtime_error);
    EXPECT_FALSE(LucChien::dictTableLucChien());
    // Only the added row has a luc_chien of 1, so this restores the packaged state.
    Execute("DELETE FROM luc_chien WHERE luc_chien = 1");
    EXPECT_FLOAT_EQ(LucChien::CalculateLucChien("hp", 100), 20);  // the next calculation reads it again
}

TEST_F(GameDataRecords, CellsOfAnotherStorageClassFailTheCalculation) {
    // The column is REAL, but text that is no number stays text in SQLite. The bad cell belongs to
    // hp and still stops a calculation for p_dmg.
    Execute("UPDATE luc_chien SET chi_so = 'hundred' WHERE id = 'hp'");
    EXPECT_ANY_THROW(LucChien::CalculateLucChien("p_dmg", 1));
}

TEST_F(GameDataRecords, ProbabilityTablesComeInTheOrderOfTheirText) {
    auto stars = TableBangTiLe::GetBangTiLe<int>("sao");
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[0], (std::pair<int, float>{3, 10}));
    EXPECT_EQ(stars[2], (std::pair<int, float>{2, 30}));
    // The entries run 3, 1, 2 with running sums 10, 70 and 100. A draw of 9.99 is below 10 and
    // gives 3; a draw of exactly 10 moves on to 1.
    EXPECT_EQ(TableBangTiLe::Draw(stars, 9.99f), 3);
    EXPECT_EQ(TableBangTiLe::Draw(stars, 10.0f), 1);
    auto quality = TableBangTiLe::GetBangTiLe<std::string>("pham chat");
    EXPECT_EQ(quality[0].first, "su_thi");
    // A table is read at every call.
    Execute("UPDATE bang_ti_le SET data_json = '{\"pho_thong\": 100}' WHERE id = 'pham chat'");
    EXPECT_EQ(TableBangTiLe::GetBangTiLe<std::string>("pham chat").size(), 1u);
    // An unknown id throws instead of giving an empty table.
    EXPECT_THROW(TableBangTiLe::GetBangTiLe<std::string>("no such table"), std::runtime_error);
    EXPECT_ANY_THROW(TableBangTiLe::GetBangTiLe<std::string>("broken"));
}

TEST_F(GameDataRecords, KeyValueTextsAndUnits) {
    EXPECT_EQ(TableKeyValue::GetData("goi ho tro"), "[{\"id\": \"ve quay\", \"amount\": 2}]");
    // A NULL cell and a missing row give the same answer, so a caller cannot tell them apart.
    EXPECT_EQ(TableKeyValue::GetData("nothing"), std::nullopt);
    EXPECT_EQ(TableKeyValue::GetData("no row"), std::nullopt);
    // The row is stored as 'Number'; the unit compares without regard to letter case.
    EXPECT_TRUE(AttributeUnitExtension::HasUnitNumber("hp"));
    EXPECT_FALSE(AttributeUnitExtension::HasUnitNumber("crit_rate"));
    // Only the unit column ignores letter case; the id has to match exactly, and 'HP' has no row.
    EXPECT_FALSE(AttributeUnitExtension::HasUnitNumber("HP"));
}

TEST_F(GameDataRecords, NamesComeFromTheNameGroupOfTheCurrentLanguage) {
    std::string sql;
    // All five tables are created, but only name gets rows, so the names below can come from
    // nowhere else.
    for (const char* table : {"ui", "name", "description", "conversation", "language"})
        sql += std::string("CREATE TABLE ") + table + " (key TEXT, en TEXT, vi TEXT);";
    sql += "INSERT INTO name VALUES ('hp', 'Hit points', 'Máu'), ('su_thi', 'Epic', 'Sử thi');";
    PackResource("Database/Language", sql);
    EXPECT_EQ((Attribute{"hp", AttributeUnit::Number, 1}).GetName(), "Hit points");
    EXPECT_EQ(PhamChats::GetName("su_thi"), "Epic");
    // A key without a row gives no name rather than the id itself.
    EXPECT_EQ((Attribute{"p_dmg", AttributeUnit::Number, 1}).GetName(), std::nullopt);
    // The change takes effect at the next lookup, which reads the same key from the vi column.
    Kovalt::Language::LanguageManager::Instance().ChangeLanguage("vi");
    EXPECT_EQ(PhamChats::GetName("su_thi"), "Sử thi");
}

}  // namespace
