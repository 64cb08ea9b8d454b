/*
 * Finds or makes the password of a database by its id. The preferences are asked first, then the
 * second copy, and the one that holds a readable entry mends the other. When both fail, a random
 * password is drawn, encrypted and stored in the preferences before the copy. Both stores hold the
 * same encrypted text under the same encrypted name, so an entry moves between them unchanged.
 */
#include "storage/security/PasswordManager.h"

#include <openssl/rand.h>

#include <optional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Paths.h"
#include "platform/services/Preferences.h"
#include "storage/security/AESEncrypt.h"
#include "storage/security/BuildSecrets.h"

namespace Code::DataSystem {
namespace {

// A uniform number in [0, bound) from the CSPRNG, without modulo bias.
uint32_t SecureBelow(uint32_t bound) {
    // The limit is the largest multiple of bound that fits: for 94 it is 4294967295 - 41 =
    // 4294967254, and the 42 values from there up are drawn again. bound must not be 0.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    for (;;) {
        uint32_t r = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r) != 1)
            throw std::runtime_error("The system's random generator failed");
        if (r < limit) return r % bound;
    }
}

}  // namespace

const std::string& PasswordManager::m_keyEncrypt() {
    return Kovalt::BuildSecrets::PreferenceKey();
}

std::string PasswordManager::GetSaveGamePassword() {
    return GetOrCreatePassword(m_idSaveGame);
}
std::string PasswordManager::GetGameDataPassword() {
    return GetOrCreatePassword(m_idGameData);
}
std::string PasswordManager::GetLanguagePassword() {
    return GetOrCreatePassword(m_idLanguage);
}

namespace {

// The second copy of the entries: a store of its own, written atomically like the preferences.
struct PasswordCopy {
    explicit PasswordCopy(platform::World& world)
        : store(platform::Paths::Join(world.DataFolder(), PasswordManager::m_fileCopy)) {}
    platform::Preferences store;
};

// The password an entry holds, or none when there is no entry or it does not decrypt to a password
// this class could have made (a damaged entry).
std::optional<std::string> Readable(const std::optional<std::string>& entry, const std::string& key) {
    if (!entry) return std::nullopt;
    std::string password;
    // A damaged text can fail in decoding or decryption; that counts as no password, so the caller
    // goes on to its next source.
    try {
        password = AESEncrypt::DecryptText(*entry, key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Damaged text may also decrypt without an error, so the result must fit what RandomString
    // makes: 8 to 15 characters from "!" to "~".
    if (password.size() < static_cast<size_t>(PasswordManager::m_minLength) ||
        password.size() >= static_cast<size_t>(PasswordManager::m_maxLength))
        return std::nullopt;
    for (char c : password)
        if (c < '!' || c > '~') return std::nullopt;
    return password;
}

}  // namespace

std::string PasswordManager::GetOrCreatePassword(const std::string& idOfPreferences) {
    auto& world = platform::World::Current();
    auto& prefs = world.Service<platform::Preferences>();
    auto& copy = world.Service<PasswordCopy>().store;
    // The same id must encrypt to the same name each time, or the entry stored by an earlier run
    // would not be found.
    std::string key = AESEncrypt::EncryptText(idOfPreferences, m_keyEncrypt());
    std::optional<std::string> stored = prefs.GetString(key);
    if (auto password = Readable(stored, m_keyEncrypt())) {
        if (copy.GetString(key) != stored) {
            copy.SetString(key, *stored);
            copy.Save();  // a copy that cannot be written is logged; the preferences still hold the entry
        }
        return *password;
    }
    std::optional<std::string> kept = copy.GetString(key);
    if (auto password = Readable(kept, m_keyEncrypt())) {
        prefs.SetString(key, *kept);
        prefs.Save();
        platform::Log::Warning("The password entry \"" + idOfPreferences +
                               "\" was missing or damaged in the preferences; its copy restored it");
        return *password;
    }
    std::string password = RandomString(m_minLength, m_maxLength);
    std::string entry = AESEncrypt::EncryptText(password, m_keyEncrypt());
    prefs.SetString(key, entry);
    if (!prefs.Save()) {
        // Puts the entry back as it was, since a later call in this run would otherwise read the
        // unsaved password and return it.
        if (stored)
            prefs.SetString(key, *stored);
        else
            prefs.DeleteKey(key);
        throw std::runtime_error("The new password of \"" + idOfPreferences + "\" could not be stored");
    }
    copy.SetString(key, entry);
    copy.Save();  // logged when it fails; the preferences hold the entry
    // On first use neither store had an entry, so nothing is reported; an unreadable one in either
    // means a password was lost.
    if (stored || kept)
        platform::Log::Error("The password entry \"" + idOfPreferences +
                             "\" could not be decrypted; a new password replaces it, and what the old one "
                             "keyed is set up again or, for a save, kept aside at its next login");
    return password;
}

std::string PasswordManager::RandomString(int min, int max) {
    if (min < 0 || max <= min) throw std::invalid_argument("RandomString needs 0 <= min < max");
    // With 8 and 16 the draw is 0 to 7, so the length is 8 to 15; the check above keeps the bound
    // from being 0.
    int length = min + static_cast<int>(SecureBelow(static_cast<uint32_t>(max - min)));
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) out += static_cast<char>(33 + SecureBelow(94));
    return out;
}

}  // namespace Code::DataSystem
