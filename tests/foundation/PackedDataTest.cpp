/*
 * Packs SQL text into database files inside a temporary folder that the world uses for its
 * resources, so a test packs its data before it reads any.
 */
#include "tests/foundation/PackedDataTest.h"

#include "storage/db/DatabasePacker.h"

namespace thornvale::test {

namespace {
void Pack(const std::string& path, const std::string& sql) {
    Kovalt::DatabasePacker packer;
    packer.AddSql("test", sql);
    packer.Pack(path);
}
}  // namespace

PackedDataTest::PackedDataTest() {
    platform::Log::SetConsole(false);
    GetWorld().GetResources().SetFolder(resourcesDir_.Path());
}

void PackedDataTest::PackLanguage(const std::string& uiRows, const std::string& descriptionRows) {
    std::string sql;
    for (const char* table : {"ui", "name", "description", "conversation", "language"})
        sql += std::string("CREATE TABLE ") + table + " (key TEXT, en TEXT, vi TEXT);";
    // The rows are pasted after VALUES as they stand, so they must be valid SQL tuples. An empty
    // string skips the insert but leaves the table in place.
    if (!uiRows.empty()) sql += "INSERT INTO ui (key, en) VALUES " + uiRows + ";";
    if (!descriptionRows.empty()) sql += "INSERT INTO description (key, en) VALUES " + descriptionRows + ";";
    Pack((resourcesDir_.Path() / "Database/Language").string(), sql);
}

void PackedDataTest::PackGameData(const std::string& sql) {
    Pack((resourcesDir_.Path() / "Database/GameData").string(), sql);
}

}  // namespace thornvale::test
