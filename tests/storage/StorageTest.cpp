/*
 * Gives the storage tests a world with temporary folders and helpers that pack SQL, write keyed
 * databases and spoil stored password entries. The constructor copies the built save-game template
 * into the resources folder and then points the world at it. A restart repeats only the pointing,
 * because the files stay on disk.
 */
#include "tests/storage/StorageTest.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/services/Preferences.h"
#include "storage/db/DatabasePacker.h"
#include "storage/db/SQLiteConnection.h"
#include "storage/security/PasswordManager.h"

namespace fs = std::filesystem;

namespace thornvale::test {

StorageTest::StorageTest() {
    platform::Log::SetConsole(false);
    const std::string templatePath = "Kovalt/SaveGame/UserData";
    // copy_file does not create missing folders, so the template's parent has to exist first.
    fs::create_directories((resourcesDir_.Path() / templatePath).parent_path());
    fs::copy_file(fs::path(THORNVALE_BIN_DIR) / templatePath, resourcesDir_.Path() / templatePath);
    GetWorld().GetResources().SetFolder(resourcesDir_.Path());
}

void StorageTest::RestartWorld() {
    Restart();
    // The folder belongs to the world's resources, so the new world has to be told again.
    GetWorld().GetResources().SetFolder(resourcesDir_.Path());
}

void StorageTest::PackResource(const std::string& relativePath, const std::string& sql) {
    Kovalt::DatabasePacker packer;
    packer.AddSql("test", sql);
    packer.Pack((resourcesDir_.Path() / relativePath).string());
}

std::vector<uint8_t> StorageTest::PackBytes(const std::string& sql) {
    // Static, so the number keeps rising across calls and no two packed files share a name.
    static int counter = 0;
    auto path = scratchDir_.Path() / ("packed-" + std::to_string(counter++));
    Kovalt::DatabasePacker packer;
    packer.AddSql("test", sql);
    packer.Pack(path.string());
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void StorageTest::WriteDatabase(const std::string& path, const std::string& password,
                                const std::string& sql) {
    // The parent folder is created here, so tests may name a path in a folder that does not exist
    // yet.
    fs::create_directories(fs::path(path).parent_path());
    Kovalt::SQLiteConnection con;
    con.Open(path, password);
    con.ExecuteScript(sql);
}

void StorageTest::DamagePasswordEntries() {
    for (const char* file :
         {platform::Preferences::kFileName, Code::DataSystem::PasswordManager::m_fileCopy}) {
        std::ifstream in(DataPath(file));
        auto entries = nlohmann::json::parse(in);
        // Closed before the same file is opened again for truncating and writing.
        in.close();
        // Without entries nothing would be damaged and a test could pass for the wrong reason.
        // ASSERT leaves only this helper, so the calling test goes on after a failure.
        ASSERT_FALSE(entries.empty()) << file;
        // The keys stay, so an entry is still found and only reading its value goes wrong.
        for (auto& [key, value] : entries.items()) value = "garbage";
        std::ofstream(DataPath(file), std::ios::trunc) << entries.dump();
    }
}

std::vector<std::string> StorageTest::FilesStartingWith(const std::string& folder,
                                                        const std::string& prefix) const {
    std::vector<std::string> out;
    // A missing folder counts as one without matches, where directory_iterator would throw. The
    // order of the names found is not specified.
    if (!fs::exists(folder)) return out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace thornvale::test
