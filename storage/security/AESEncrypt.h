#pragma once
// Text and byte encryption of the password preference entries: AES-256 in CBC mode with PKCS#7
// completion, Base64 for texts. The key text is completed with spaces (or cut) to 32 characters and the
// vector text to 16, both taken as ASCII.

#include <cstdint>
#include <string>
#include <vector>

namespace Code::DataSystem {

class AESEncrypt {
public:
    using Bytes = std::vector<uint8_t>;

    // Base64 of EncryptBytes of the text's UTF-8 bytes.
    static std::string EncryptText(const std::string& plainText, const std::string& key);
    // UTF-8 text of DecryptBytes of the Base64-decoded text.
    static std::string DecryptText(const std::string& cipherText, const std::string& key);
    static Bytes EncryptBytes(const Bytes& plainBytes, const std::string& key);
    static Bytes DecryptBytes(const Bytes& cipherBytes, const std::string& key);
    // The default vector's bytes, computed at first use and kept for the run.
    static const Bytes& GetIV();

    // The same operations with a vector of one's own (known-answer checks); the game uses GetIV().
    static Bytes EncryptBytes(const Bytes& plainBytes, const std::string& key, const Bytes& iv);
    static Bytes DecryptBytes(const Bytes& cipherBytes, const std::string& key, const Bytes& iv);

    // The AES key: the key text completed with spaces or cut to 32 characters, as ASCII.
    static Bytes KeyBytes(const std::string& key);
    // The vector: the text completed with spaces or cut to 16 characters, as ASCII.
    static Bytes IVBytes(const std::string& ivText);
    // Runs all of data through the cipher in one pass, completing the final block.
    static Bytes PerformCryptography(const Bytes& data, bool encrypt, const Bytes& key, const Bytes& iv);

    static std::string ToBase64(const Bytes& bytes);
    // Fails on text that is not Base64.
    static Bytes FromBase64(const std::string& text);
};

}  // namespace Code::DataSystem
