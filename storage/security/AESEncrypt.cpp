/*
 * Encrypts and decrypts byte buffers and texts with AES-256 in CBC mode through OpenSSL. The text
 * forms wrap the byte forms in Base64, and the byte forms end in PerformCryptography. Key and
 * vector are made from text by cutting or filling it to 32 and 16 bytes; a caller that passes no
 * vector gets the one from BuildSecrets. Data already stored can be read back only while this
 * mapping stays as it is. Refused input and cipher failures are thrown as std::runtime_error.
 */
#include "storage/security/AESEncrypt.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "storage/security/BuildSecrets.h"

namespace Code::DataSystem {
namespace {

// Text to ASCII bytes, one byte per UTF-16 unit as .NET's ASCII encoding gives them: a character
// outside ASCII becomes '?' (two for a character outside the basic plane), completed with spaces or
// cut to `length`.
AESEncrypt::Bytes FixedAscii(const std::string& text, size_t length) {
    AESEncrypt::Bytes out;
    for (size_t i = 0; i < text.size() && out.size() < length;) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte gives the length of the UTF-8 sequence, which is skipped whole: é (C3 A9)
        // has size 2 and gives one '?', a four-byte emoji gives two. If the text ends inside a
        // sequence, i passes the end and the loop stops.
        size_t units = 1, size = 1;
        if ((c & 0xE0) == 0xC0)
            size = 2;
        else if ((c & 0xF0) == 0xE0)
            size = 3;
        else if ((c & 0xF8) == 0xF0)
            size = 4, units = 2;
        for (size_t u = 0; u < units && out.size() < length; ++u) out.push_back('?');
        i += size;
    }
    out.resize(length, ' ');
    return out;
}

void CheckInput(const AESEncrypt::Bytes& data, const std::string& key) {
    if (data.empty()) throw std::runtime_error("Đầu vào không được để trống");
    if (key.empty()) throw std::runtime_error("Khóa không được để trống");
}

}  // namespace

AESEncrypt::Bytes AESEncrypt::KeyBytes(const std::string& key) {
    return FixedAscii(key, 32);
}

AESEncrypt::Bytes AESEncrypt::IVBytes(const std::string& ivText) {
    // Tested before the filling, which would turn an empty text into 16 spaces and hide the
    // missing setting.
    if (ivText.empty()) throw std::runtime_error("Default IV không được để trống");
    return FixedAscii(ivText, 16);
}

const AESEncrypt::Bytes& AESEncrypt::GetIV() {
    // Built on the first call and shared from then on; if IVBytes throws, the next call tries
    // again.
    static const Bytes m_defaultIVBytes = IVBytes(Kovalt::BuildSecrets::PreferenceIV());
    return m_defaultIVBytes;
}

AESEncrypt::Bytes AESEncrypt::PerformCryptography(const Bytes& data, bool encrypt, const Bytes& key,
                                                  const Bytes& iv) {
    // OpenSSL reads 32 and 16 bytes from bare pointers and cannot see the real sizes.
    if (key.size() != 32 || iv.size() != 16)
        throw std::runtime_error("AES-256 needs a 32-byte key and a 16-byte vector");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("The cipher could not be created");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("The cipher could not be initialised");
    // Leaves room for a padding block, which is added even to full blocks: 16 plain bytes become
    // 32.
    Bytes out(data.size() + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        throw std::runtime_error("The data could not be processed by the cipher");
    // Writes behind the update's output: of 20 plain bytes, the update yields 16 encrypted bytes
    // and this call the other 16. When decrypting, the padding is checked here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw std::runtime_error(encrypt ? "The data could not be encrypted"
                                         : "The data could not be decrypted (wrong key or damaged data)");
    out.resize(static_cast<size_t>(written + last));
    return out;
}

AESEncrypt::Bytes AESEncrypt::EncryptBytes(const Bytes& plainBytes, const std::string& key, const Bytes& iv) {
    CheckInput(plainBytes, key);
    return PerformCryptography(plainBytes, true, KeyBytes(key), iv);
}

AESEncrypt::Bytes AESEncrypt::DecryptBytes(const Bytes& cipherBytes, const std::string& key,
                                           const Bytes& iv) {
    CheckInput(cipherBytes, key);
    return PerformCryptography(cipherBytes, false, KeyBytes(key), iv);
}

AESEncrypt::Bytes AESEncrypt::EncryptBytes(const Bytes& plainBytes, const std::string& key) {
    // Tested ahead of GetIV, so that empty data or an empty key is reported before a missing
    // vector.
    CheckInput(plainBytes, key);
    return EncryptBytes(plainBytes, key, GetIV());
}

AESEncrypt::Bytes AESEncrypt::DecryptBytes(const Bytes& cipherBytes, const std::string& key) {
    CheckInput(cipherBytes, key);
    return DecryptBytes(cipherBytes, key, GetIV());
}

std::string AESEncrypt::EncryptText(const std::string& plainText, const std::string& key) {
    return ToBase64(EncryptBytes(Bytes(plainText.begin(), plainText.end()), key));
}

std::string AESEncrypt::DecryptText(const std::string& cipherText, const std::string& key) {
    Bytes plain = DecryptBytes(FromBase64(cipherText), key);
    return std::string(plain.begin(), plain.end());
}

std::string AESEncrypt::ToBase64(const Bytes& bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 8. EVP_EncodeBlock also
    // writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

AESEncrypt::Bytes AESEncrypt::FromBase64(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean += c;
    if (clean.size() % 4 != 0) throw std::runtime_error("The text is not valid Base64");
    if (clean.empty()) return {};
    size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++padding;
    // '=' may stand only in the places counted at the end: A=BC has padding 0 but '=' at index 1,
    // and is refused. Without any '=' find returns npos, which passes.
    if (clean.find('=') < clean.size() - padding) throw std::runtime_error("The text is not valid Base64");
    Bytes out(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) throw std::runtime_error("The text is not valid Base64");
    // EVP_DecodeBlock counts padding as zero bytes: TQ== decodes to 3 bytes, and taking off 2
    // leaves the one real byte.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace Code::DataSystem
