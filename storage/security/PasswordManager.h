#pragma once
// The three per-install database passwords, created from the CSPRNG at first use and kept in the
// preference store, encrypted under a key name that is encrypted the same way. A second copy of the
// entries, written atomically to a file of its own beside the preferences, answers when the
// preferences lose or damage an entry, so a damaged preference file never orphans a save.

#include <string>

namespace Code::DataSystem {

class PasswordManager {
public:
    static constexpr int m_minLength = 8;
    static constexpr int m_maxLength = 16;  // exclusive: lengths 8 to 15
    static constexpr const char* m_idSaveGame = "Save Game Password";
    static constexpr const char* m_idGameData = "GameData Password";
    static constexpr const char* m_idLanguage = "Language Password";
    // The file of the second copy, in the data folder.
    static constexpr const char* m_fileCopy = "passwords.json";

    static std::string GetSaveGamePassword();
    static std::string GetGameDataPassword();
    static std::string GetLanguagePassword();
    // The stored password of the id (from the preferences, else from the second copy), or a new one that
    // is stored in both and written to disk at once. An entry that can no longer be decrypted in either
    // place is replaced by a new password (logged): the databases it keyed are set up again or, for a
    // save, kept aside at its next login. Fails when a new password cannot be written (a password that
    // would not survive the run must not key a database).
    static std::string GetOrCreatePassword(const std::string& idOfPreferences);
    // Length drawn uniformly from [min, max), each character uniformly from "!" (33) to "~" (126).
    static std::string RandomString(int min, int max);

private:
    static const std::string& m_keyEncrypt();
};

}  // namespace Code::DataSystem
