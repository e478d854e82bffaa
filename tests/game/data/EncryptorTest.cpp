/*
 * Tests the three text encoders: MD5 as hex, Base64, and AES whose cipher text is itself Base64.
 * AES results are checked through the Base64 decoder, and broken input at either layer must end in
 * an exception rather than in wrong text.
 */
#include "data/AESEncryptor.h"
#include "data/Base64Encryptor.h"
#include "data/MD5Encryptor.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// AES-256 needs exactly 32 bytes of key.
const std::string Key = "0123456789abcdef0123456789ABCDEF";

TEST(MD5Encryptor, HashesAsUpperCaseHex) {
    EXPECT_EQ(MD5Encryptor::Encrypt(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5Encryptor::Encrypt("PlayerDataCollection").size(), 32u);
    EXPECT_TRUE(MD5Encryptor::IsMD5Hash("", "D41D8CD98F00B204E9800998ECF8427E"));
    // The comparison is case-sensitive, so the right hash in lower case does not match.
    EXPECT_FALSE(MD5Encryptor::IsMD5Hash("", "d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(Base64Encryptor, RoundTripsAndRejectsMalformedText) {
    // The é takes two bytes in UTF-8, so six bytes are encoded, which need eight characters and no
    // padding.
    EXPECT_EQ(Base64Encryptor::Encrypt("héllo"), "aMOpbGxv");
    EXPECT_EQ(Base64Encryptor::Descrypt("aMOpbGxv"), "héllo");
    EXPECT_EQ(Base64Encryptor::Descrypt("YQ=="), "a");
    EXPECT_EQ(Base64Encryptor::Descrypt(""), "");
    // In turn: padding cut short, a blank inside, a character after the padding, characters
    // outside the alphabet, and padding in the middle.
    for (const char* bad : {"YQ=", "Y Q==", "YQ=a", "****", "YQ==YQ=="}) {
        EXPECT_THROW(Base64Encryptor::Descrypt(bad), engine::FormatError) << bad;
    }
}

TEST(AESEncryptor, RoundTripsWithPadding) {
    for (const std::string& text :
         std::vector<std::string>{"", "{}", "exactly sixteen!", std::string(1000, 'x') + "é"}) {
        const std::string cipher = AESEncryptor::Encrypt(text, Key);
        // Padding is added even to a full block: 16 bytes of text give (16 / 16 + 1) * 16 = 32,
        // and an empty text gives 16.
        EXPECT_EQ(Base64Encryptor::DecodeBytes(cipher).size(), (text.size() / 16 + 1) * 16);
        EXPECT_EQ(AESEncryptor::Decrypt(cipher, Key), text);
    }
    // Same block, same cipher: ECB has no initialisation vector.
    EXPECT_EQ(AESEncryptor::Encrypt("abc", Key), AESEncryptor::Encrypt("abc", Key));
}

TEST(AESEncryptor, FailsClearlyOnBadInput) {
    const std::string cipher = AESEncryptor::Encrypt("secret profile", Key);
    EXPECT_THROW(AESEncryptor::Encrypt("x", "short"), engine::ArgumentError);
    // This key has a valid length but the wrong value, so the failure comes from decoding and not
    // from the key check.
    EXPECT_THROW(AESEncryptor::Decrypt(cipher, std::string(32, 'z')), engine::FormatError);
    EXPECT_THROW(AESEncryptor::Decrypt("not base64!", Key), engine::FormatError);
    // Ten bytes are valid Base64 content but not a multiple of the 16-byte block.
    EXPECT_THROW(AESEncryptor::Decrypt(Base64Encryptor::EncodeBytes("odd length"), Key), engine::FormatError);
    // Even an empty text encrypts to one block, so an empty cipher text cannot be valid.
    EXPECT_THROW(AESEncryptor::Decrypt("", Key), engine::FormatError);
}

} // namespace
} // namespace game
