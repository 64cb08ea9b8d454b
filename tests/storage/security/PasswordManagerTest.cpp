// Per-install database passwords: created once from the CSPRNG, kept encrypted in the preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/services/Preferences.h"
#include "storage/security/PasswordManager.h"
#include "tests/support/TestWorld.h"

using Code::DataSystem::PasswordManager;
using thornvale::test::WorldTest;

namespace {

class Passwords : public WorldTest {
protected:
    std::string PreferenceFile() {
        std::ifstream in(dataDir_.Str() + "/" + platform::Preferences::kFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

bool InAlphabet(const std::string& s) {
    for (char c : s)
        if (c < '!' || c > '~') return false;
    return true;
}

TEST_F(Passwords, StableAcrossRequestsAndRestartsAndDistinctPerDatabase) {
    std::string save = PasswordManager::GetSaveGamePassword();
    std::string data = PasswordManager::GetGameDataPassword();
    std::string lang = PasswordManager::GetLanguagePassword();
    for (auto* p : {&save, &data, &lang}) {
        EXPECT_GE(p->size(), 8u);
        EXPECT_LE(p->size(), 15u);
        EXPECT_TRUE(InAlphabet(*p)) << *p;
    }
    EXPECT_EQ(std::set<std::string>({save, data, lang}).size(), 3u);
    EXPECT_EQ(PasswordManager::GetSaveGamePassword(), save);
    // Written to disk at once: a restart (without any other save) finds them.
    Restart();
    EXPECT_EQ(PasswordManager::GetSaveGamePassword(), save);
    EXPECT_EQ(PasswordManager::GetGameDataPassword(), data);
    EXPECT_EQ(PasswordManager::GetLanguagePassword(), lang);
    // Neither the ids nor the passwords are stored in the clear.
    std::string file = PreferenceFile();
    for (auto& clear :
         {std::string("Save Game Password"), std::string("GameData Password"), save, data, lang})
        EXPECT_EQ(file.find(clear), std::string::npos) << clear;
}

TEST_F(Passwords, RandomStringsCoverEveryLengthAndStayInTheAlphabet) {
    std::set<size_t> lengths;
    std::set<char> seen;
    for (int i = 0; i < 2000; ++i) {
        std::string s =
            PasswordManager::RandomString(PasswordManager::m_minLength, PasswordManager::m_maxLength);
        ASSERT_TRUE(InAlphabet(s)) << s;
        lengths.insert(s.size());
        seen.insert(s.begin(), s.end());
    }
    EXPECT_EQ(lengths, (std::set<size_t>{8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(seen.size(), 94u);  // "!" to "~", the quote included
    EXPECT_THROW(PasswordManager::RandomString(5, 5), std::invalid_argument);
}

// The stored entries as the files hold them: preference key to encrypted value.
std::map<std::string, std::string> Entries(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str()).get<std::map<std::string, std::string>>();
}

void WriteEntries(const std::string& path, const std::map<std::string, std::string>& entries) {
    std::ofstream(path, std::ios::trunc) << nlohmann::json(entries).dump();
}

TEST_F(Passwords, ADamagedEntryIsReadFromItsCopyOrReplaced) {
    const std::string prefsFile = dataDir_.Str() + "/" + platform::Preferences::kFileName;
    const std::string copyFile = dataDir_.Str() + "/" + PasswordManager::m_fileCopy;
    struct Case {
        const char* name;
        bool damagePreferences;  // the entry's value, or the whole file when `wholeFile`
        bool wholeFile;
        bool damageCopy;
        bool sameKept;  // the old password comes back; else a new one replaces it
    };
    const Case cases[] = {
        {"damaged in the preferences", true, false, false, true},
        {"preference file no longer JSON", true, true, false, true},
        {"copy damaged, preferences fine", false, false, true, true},
        {"damaged in both", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(prefsFile);
        std::filesystem::remove(copyFile);
        Restart();
        const std::string save = PasswordManager::GetSaveGamePassword();
        auto entries = Entries(prefsFile);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(Entries(copyFile), entries);  // the copy holds the same entry
        const std::string key = entries.begin()->first;
        Restart();
        if (c.damagePreferences) {
            if (c.wholeFile)
                std::ofstream(prefsFile, std::ios::trunc) << "{\"" << key << "\": \"cut o";
            else
                WriteEntries(prefsFile, {{key, "garbage"}});
        }
        if (c.damageCopy) WriteEntries(copyFile, {{key, "AAAAAAAAAAAAAAAAAAAAAA=="}});
        platform::LogCapture logs;
        std::string again;
        ASSERT_NO_THROW(again = PasswordManager::GetSaveGamePassword());
        EXPECT_EQ(again == save, c.sameKept);
        EXPECT_GE(again.size(), 8u);
        EXPECT_TRUE(InAlphabet(again));
        EXPECT_EQ(logs.ContainsSubstring("could not be decrypted; a new password replaces it"), !c.sameKept);
        // Both files hold the password in use now, and the next start reads it.
        EXPECT_EQ(Entries(prefsFile).at(key), Entries(copyFile).at(key));
        Restart();
        EXPECT_EQ(PasswordManager::GetSaveGamePassword(), again);
    }
}

}  // namespace
