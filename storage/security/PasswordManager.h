#pragma once
// The three per-install database passwords, created from the CSPRNG at first use and kept in the
// preference store, encrypted under a key name that is encrypted the same way.

#include <string>

namespace Code::DataSystem {

class PasswordManager {
public:
    static constexpr int m_minLength = 8;
    static constexpr int m_maxLength = 16;  // exclusive: lengths 8 to 15
    static constexpr const char* m_idSaveGame = "Save Game Password";
    static constexpr const char* m_idGameData = "GameData Password";
    static constexpr const char* m_idLanguage = "Language Password";

    static std::string GetSaveGamePassword();
    static std::string GetGameDataPassword();
    static std::string GetLanguagePassword();
    // The stored password of the id, or a new one that is stored and written to disk at once. Fails when
    // the stored value cannot be decrypted, or when a new password cannot be written (a password that
    // would not survive the run must not key a database).
    static std::string GetOrCreatePassword(const std::string& idOfPreferences);
    // Length drawn uniformly from [min, max), each character uniformly from "!" (33) to "~" (126).
    static std::string RandomString(int min, int max);

private:
    static const std::string& m_keyEncrypt();
};

}  // namespace Code::DataSystem
