// The packaged game data and texts, as the build made them: every check the game relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/security/BuildSecrets.h"
#include "tests/storage/content/ContentChecks.h"
#include "tests/storage/content/SqlReader.h"

namespace {

using namespace thornvale::test::content;

// Runs the content checks on the packaged databases, then shows that those checks notice damage.
// The databases are opened from the binary directory with the build's template password, and the
// first two tests expect CheckGameData and CheckLanguage to return no problems. The other tests
// copy a packaged database into memory, run a fault's SQL on the copy, check it again and search
// the returned problems for the expected words. The exact wording, row numbers and row labels of
// the problems are therefore part of what is tested here.
std::unique_ptr<SqlReader> OpenPackaged(const std::string& relative) {
    return SqlReader::OpenFile(std::string(THORNVALE_BIN_DIR) + "/" + relative,
                               Kovalt::BuildSecrets::TemplatePassword());
}

// Puts a line break before each problem, so the list starts below the heading of a failure
// message. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

// Compares by substring, so an expected text may stop before details that vary: "table 'name',
// row" fits whatever row number follows. With no problems at all the answer is false.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const auto& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

TEST(PackagedContent, TheGameDataPassesEveryCheck) {
    auto gameData = OpenPackaged("Database/GameData");
    auto problems = CheckGameData(gameData->AsQuery());
    // The streamed part is evaluated only when the expectation fails, so Join costs nothing on a
    // good run.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Join(problems);
}

TEST(PackagedContent, EveryKeyTheDataNamesHasATextInEveryLanguage) {
    auto gameData = OpenPackaged("Database/GameData");
    auto language = OpenPackaged("Database/Language");
    // Both databases are needed, because the keys stand in the game data and their texts in the
    // language tables.
    auto problems = CheckLanguage(gameData->AsQuery(), language->AsQuery());
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Join(problems);
    // LIMIT 0 reads no rows but still gives the column names. The comparison includes their order,
    // so another language column must be added to this list as well.
    auto codes = language->Run("SELECT * FROM ui LIMIT 0").columns;
    EXPECT_EQ(codes, (std::vector<std::string>{"key", "en", "vi"}));
}

// Each fault, put into a copy of the packaged data, is found and reported with its place.
struct Fault {
    const char* what;
    // May hold several statements, run in order, as when a table is rebuilt without its
    // constraints before the bad value goes in.
    const char* sql;
    // Must be found inside a single problem. Further problems caused by the same fault do not
    // matter.
    const char* reported;
};

TEST(ContentChecks, FindFaultsAndNameTheirTableRowAndColumn) {
    // The statements rely on rows that are in the packaged data: an UPDATE that matches no row
    // changes nothing, and the expected problem is then missing. Numbers follow the data too. The
    // inserted luc_chien row is row 35 because 34 come before it, and the wheel sums to 83 because
    // a slot of 20 becomes 3 in a total of 100. The weights 60.01, 25, 10, 4 and 0.99 make 100 on
    // paper but 99.9999924 when added as 32-bit floats.
    const Fault faults[] = {
        // A table declared without the affinities keeps whatever class a value is written in.
        {"a whole price stored as INTEGER",
         "CREATE TABLE untyped (id, package, key_name, key_description, link_icon, loai_tien, "
         "loai_tien_override, "
         "price, price_sale, price_override, amount, amount_bonus, items_data, additional_data, "
         "iap_product_id);"
         "INSERT INTO untyped SELECT * FROM shop; DROP TABLE shop; ALTER TABLE untyped RENAME TO shop;"
         "UPDATE shop SET price = 50 WHERE id = 'goi vang 1'",
         "table 'shop', row 1 (goi vang 1, tieu dung/coin), column 'price': expected REAL, found INTEGER 50"},
        {"an experience threshold stored as REAL",
         "UPDATE character_level SET exp_required = 280.5 WHERE level = 2",
         "table 'character_level', row 2 (2), column 'exp_required': expected INTEGER, found REAL 280.5"},
        {"bytes where a text is needed", "UPDATE enemy SET link_template = x'00ff' WHERE id = 'soi'",
         "table 'enemy', row 2 (soi, monster), column 'link_template': expected TEXT, found BLOB"},
        {"weights that miss 100 in 32-bit floats",
         "UPDATE bang_ti_le SET data_json = '{\"pho_thong\": 60.01, \"thanh_dong\": 25, \"bach_ngan\": 10, "
         "\"su_thi\": 4, \"huyen_thoai\": 0.99}' WHERE id = 'adventure/pham chat'",
         "table 'bang_ti_le', row 3 (adventure/pham chat), column 'data_json': the weights sum to "
         "99.9999924"},
        {"a gap in the stages",
         "DELETE FROM adventure_battle_data WHERE chapter = 1 AND level = 7 AND stage = 1",
         "table 'adventure_battle_data', row chapter 1 level 7, column 'stage'"},
        {"a second combat-power row in another letter case (the schema refuses it; a table without the "
         "constraint does not)",
         "CREATE TABLE plain (id, type, chi_so, luc_chien); INSERT INTO plain SELECT * FROM luc_chien;"
         "DROP TABLE luc_chien; ALTER TABLE plain RENAME TO luc_chien;"
         "INSERT INTO luc_chien VALUES ('hp', 'Number', 1.0, 1.0)",
         "table 'luc_chien', row 35 (hp, Number), column 'type': a second row for 'hp' with the unit number"},
        {"a lowest level that needs experience",
         "UPDATE character_level SET exp_required = 1 WHERE level = 1",
         "table 'character_level', row level 1, column 'exp_required'"},
        {"a computed name as a column", "ALTER TABLE achievement ADD COLUMN moc_hien_tai",
         "table 'achievement', column 'moc_hien_tai': this name is added by the game's list"},
        {"malformed JSON", "UPDATE character_skill_level SET data_json = '{\"cooldown\": }' WHERE rowid = 13",
         "table 'character_skill_level', row 13 (skill_2, 3), column 'data_json': not JSON"},
        {"a gift of a material that does not exist",
         "UPDATE qua_online SET gift_nguyen_lieu = '[{\"id\": \"gems\", \"so_luong\": 5}]' WHERE minutes = 5",
         "table 'qua_online', row 1 (5), column 'gift_nguyen_lieu': element 0: 'gems' is not a material"},
        {"an unknown action", "UPDATE daily_mission SET actionID_json = '[\"win\"]' WHERE id = 'dm_0'",
         "table 'daily_mission', row 1 (dm_0, 0), column 'actionID_json': \"win\" is not an action id"},
        {"an enemy the battle cannot find", "DELETE FROM enemy WHERE id = 'boss rung'",
         "'boss rung' is no enemy"},
        {"a star count the catalogue cannot serve",
         "UPDATE bang_ti_le SET data_json = '{\"6\": 100}' WHERE id = 'ruong trang bi 3/ti le sao'",
         "no item of type vu_khi, class kiem_si, 6 stars for levels 1 up"},
        {"a missing upgrade level", "DELETE FROM cuong_hoa_vu_khi WHERE cuong_hoa = 20",
         "table 'cuong_hoa_vu_khi', column 'cuong_hoa': has no row for 20"},
        {"a wheel that does not add up", "UPDATE lucky_wheel SET ti_le = 3.0 WHERE \"index\" = 0",
         "table 'lucky_wheel', column 'ti_le': the slot weights sum to 83"},
        {"a skill whose use way the battle does not expect",
         "UPDATE character_skill SET use_way = 'proactive' WHERE id = 'skill_3'",
         "table 'character_skill', row skill_3, column 'use_way': the battle uses 'skill_3' as unlock"},
    };
    auto packaged = OpenPackaged("Database/GameData");
    // The undamaged data must pass first. Otherwise a problem found later could come from the
    // package and not from the fault, so the test stops here.
    ASSERT_TRUE(CheckGameData(packaged->AsQuery()).empty());
    for (const Fault& fault : faults) {
        // A fresh copy for each fault keeps the damage of one out of the next, so the order of the
        // list does not matter.
        auto copy = packaged->CopyToMemory();
        copy->Execute(fault.sql);
        auto problems = CheckGameData(copy->AsQuery());
        // Looks for the one expected problem and prints the whole list if it is absent, which
        // shows how the wording or the row number has moved.
        EXPECT_TRUE(Mentions(problems, fault.reported))
            << fault.what << ": expected a problem with\n  " << fault.reported << "\ngot:" << Join(problems);
    }
}

TEST(ContentChecks, FindMissingAndInconsistentTexts) {
    // These statements change the language tables only, yet a problem can name a game data table:
    // without the name 'mu_4' the report points to row 49 of trang_bi, where the key is used. The
    // shortened ui text has no {0} while 'en' still has it, so the two sets differ. {dmg} is not a
    // numbered placeholder, so it is the comparison with the skill's parameters that reports it.
    const Fault faults[] = {
        {"an item without a name", "DELETE FROM name WHERE key = 'mu_4'",
         "table 'trang_bi', row 49 (mu_4, mu), column 'id': the key 'mu_4' has no text in the language table "
         "'name'"},
        {"a hint without a text", "DELETE FROM description WHERE key = 'hint/do kho'",
         "table 'scene_transition_hint', row 2 (all), column 'key_description': the key 'hint/do kho'"},
        {"a translation that lost a placeholder",
         "UPDATE ui SET vi = 'Bạn cần đạt sao' WHERE key = 'ban can dat x sao de mo khoa do kho nay'",
         "column 'vi': the placeholders differ from those of 'en'"},
        {
            "a text missing in one language",
            "UPDATE name SET vi = NULL WHERE key = 'skill_4'",
            "table 'name', row",
        },
        {"a key the code shows", "DELETE FROM ui WHERE key = 'ban khong du coin'",
         "the game shows the key 'ban khong du coin', which has no text"},
        {"a skill description naming a parameter the skill lacks",
         "UPDATE description SET en = 'Deals {dmg}% damage.' WHERE key = 'skill_6'",
         "table 'description', row skill_6, column 'en': {dmg} is not a parameter of skill_6"},
    };
    auto gameData = OpenPackaged("Database/GameData");
    auto packaged = OpenPackaged("Database/Language");
    for (const Fault& fault : faults) {
        // Only the language database is copied. The game data is shared by all faults, since no
        // fault's SQL runs on it.
        auto copy = packaged->CopyToMemory();
        copy->Execute(fault.sql);
        auto problems = CheckLanguage(gameData->AsQuery(), copy->AsQuery());
        EXPECT_TRUE(Mentions(problems, fault.reported))
            << fault.what << ": expected a problem with\n  " << fault.reported << "\ngot:" << Join(problems);
    }
}

}  // namespace
