// AES-256-CBC with PKCS#7 and Base64, with the key and vector completed or cut to their sizes.
#include <gtest/gtest.h>

#include "storage/security/AESEncrypt.h"

using Code::DataSystem::AESEncrypt;

namespace {

AESEncrypt::Bytes B(const std::string& s) {
    return AESEncrypt::Bytes(s.begin(), s.end());
}

std::string Encrypt(const std::string& plain, const std::string& key, const std::string& iv) {
    return AESEncrypt::ToBase64(AESEncrypt::EncryptBytes(B(plain), key, AESEncrypt::IVBytes(iv)));
}

TEST(AESEncryption, KnownAnswers) {
    // Reference values from an independent AES-256-CBC implementation with the padded key and vector.
    struct Case {
        const char* plain;
        const char* key;
        const char* iv;
        const char* cipher;
    };
    const Case cases[] = {
        // A one-character key, completed with 31 spaces.
        {"Save Game Password", "k", "0123456789abcdef", "PjtIbY9N7t2S9kh6lGtei6bGAP4DxT0MCAPdiQ3xWmA="},
        {"Thornvale", "abcdefghijklmnopqrstuvwxyz012345", "0123456789abcdef", "M+Q0SRR8UgCQeLazgvE8Vg=="},
        // A longer key behaves as its first 32 characters.
        {"Thornvale", "abcdefghijklmnopqrstuvwxyz0123456789", "0123456789abcdef", "M+Q0SRR8UgCQeLazgvE8Vg=="},
        // A short vector completed with spaces; a long one cut to 16.
        {"Thornvale", "abcdefghijklmnopqrstuvwxyz012345", "short", "KAKKe5gxQpsx1VOIoTTzUg=="},
        {"Thornvale", "abcdefghijklmnopqrstuvwxyz012345", "0123456789abcdefXYZ", "M+Q0SRR8UgCQeLazgvE8Vg=="},
        // A whole block gains a whole block of padding.
        {"0123456789abcdef", "abcdefghijklmnopqrstuvwxyz012345", "0123456789abcdef",
         "wCP04SPQAGzZMT+VRDVm8nbkcu7NCyzQPzyZm4nsLwI="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.iv);
        EXPECT_EQ(Encrypt(c.plain, c.key, c.iv), c.cipher);
        auto back =
            AESEncrypt::DecryptBytes(AESEncrypt::FromBase64(c.cipher), c.key, AESEncrypt::IVBytes(c.iv));
        EXPECT_EQ(std::string(back.begin(), back.end()), c.plain);
    }
}

TEST(AESEncryption, TextsWithTheDefaultVector) {
    std::string cipher = AESEncrypt::EncryptText("GameData Password", "key");
    EXPECT_EQ(AESEncrypt::EncryptText("GameData Password", "key"), cipher);  // the vector is fixed
    EXPECT_EQ(AESEncrypt::EncryptText("GameData Password", "key" + std::string(29, ' ')), cipher);
    EXPECT_NE(AESEncrypt::EncryptText("GameData Password", "kez"), cipher);
    EXPECT_EQ(AESEncrypt::DecryptText(cipher, "key"), "GameData Password");
    EXPECT_EQ(AESEncrypt::DecryptText(AESEncrypt::EncryptText("tiếng Việt \"'!~", "k"), "k"),
              "tiếng Việt \"'!~");
    EXPECT_EQ(AESEncrypt::GetIV().size(), 16u);
}

TEST(AESEncryption, BadInputFailsWithItsMessage) {
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([] { AESEncrypt::EncryptText("", "k"); }), "Đầu vào không được để trống");
    EXPECT_EQ(message([] { AESEncrypt::DecryptText("", "k"); }), "Đầu vào không được để trống");
    EXPECT_EQ(message([] { AESEncrypt::EncryptText("x", ""); }), "Khóa không được để trống");
    EXPECT_EQ(message([] { AESEncrypt::DecryptBytes(B("0123456789abcdef"), ""); }),
              "Khóa không được để trống");
    EXPECT_EQ(message([] { AESEncrypt::IVBytes(""); }), "Default IV không được để trống");
    // Not Base64, or not decryptable with this key.
    EXPECT_THROW(AESEncrypt::DecryptText("not base64!", "k"), std::runtime_error);
    EXPECT_THROW(AESEncrypt::DecryptText("abc", "k"), std::runtime_error);
    std::string cipher = AESEncrypt::EncryptText("secret", "right");
    EXPECT_THROW(AESEncrypt::DecryptText(cipher, "wrong"), std::runtime_error);
}

TEST(AESEncryption, Base64RoundTrips) {
    for (std::string s : {"", "a", "ab", "abc", "abcd", "\xff\x00\x10"}) {
        auto bytes = B(s);
        EXPECT_EQ(AESEncrypt::FromBase64(AESEncrypt::ToBase64(bytes)), bytes);
    }
    EXPECT_EQ(AESEncrypt::ToBase64(B("ab")), "YWI=");
    EXPECT_THROW(AESEncrypt::FromBase64("Y=WI"), std::runtime_error);
}

}  // namespace
