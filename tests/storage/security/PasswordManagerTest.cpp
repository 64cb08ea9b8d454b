// Per-install database passwords: created once from the CSPRNG, kept encrypted in the preferences.
#include <gtest/gtest.h>

#include <fstream>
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

TEST_F(Passwords, AStoredValueThatDoesNotDecryptFailsTheRequest) {
    std::string save = PasswordManager::GetSaveGamePassword();
    auto& prefs = GetWorld().Service<platform::Preferences>();
    // Find the entry and damage it.
    std::ifstream in(prefs.FilePath());
    std::stringstream s;
    s << in.rdbuf();
    auto doc = nlohmann::json::parse(s.str());
    ASSERT_EQ(doc.size(), 1u);
    std::string key = doc.begin().key();
    prefs.SetString(key, "garbage");
    EXPECT_THROW(PasswordManager::GetSaveGamePassword(), std::runtime_error);
    // Nothing replaced the damaged entry with a new password.
    EXPECT_EQ(prefs.GetString(key), "garbage");
}

}  // namespace
