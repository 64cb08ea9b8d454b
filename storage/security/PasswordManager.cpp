#include "storage/security/PasswordManager.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/services/Preferences.h"
#include "storage/security/AESEncrypt.h"
#include "storage/security/BuildSecrets.h"

namespace Code::DataSystem {
namespace {

// A uniform number in [0, bound) from the CSPRNG, without modulo bias.
uint32_t SecureBelow(uint32_t bound) {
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

std::string PasswordManager::GetOrCreatePassword(const std::string& idOfPreferences) {
    auto& prefs = platform::World::Current().Service<platform::Preferences>();
    std::string key = AESEncrypt::EncryptText(idOfPreferences, m_keyEncrypt());
    if (auto stored = prefs.GetString(key)) return AESEncrypt::DecryptText(*stored, m_keyEncrypt());
    std::string password = RandomString(m_minLength, m_maxLength);
    prefs.SetString(key, AESEncrypt::EncryptText(password, m_keyEncrypt()));
    if (!prefs.Save()) {
        prefs.DeleteKey(key);
        throw std::runtime_error("The new password of \"" + idOfPreferences + "\" could not be stored");
    }
    return password;
}

std::string PasswordManager::RandomString(int min, int max) {
    if (min < 0 || max <= min) throw std::invalid_argument("RandomString needs 0 <= min < max");
    int length = min + static_cast<int>(SecureBelow(static_cast<uint32_t>(max - min)));
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) out += static_cast<char>(33 + SecureBelow(94));
    return out;
}

}  // namespace Code::DataSystem
