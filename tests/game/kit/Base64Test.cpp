/*
 * Checks Base64 and the cipher wrapper against known values, round trips and rejected input. One
 * fixed text is decoded in the strict and the lenient mode, and the cipher cases run the same call
 * in both directions. A key or IV of the wrong length must give an ArgumentError, damaged cipher
 * text a FormatError.
 */
#include "kit/Base64.h"
#include "kit/Cipher.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

namespace game {
namespace {

// Each pair of hex digits becomes one byte; the loop bound drops a lone last digit.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

TEST(Base64, StrictTakesOnlyCanonicalTextLenientSkipsLineBreaks) {
    // The length is passed because the data starts with a zero byte, where a plain C string would
    // end.
    const std::string bytes("\x00\xFFhello, world", 14);
    const std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text, "AP9oZWxsbywgd29ybGQ=");
    EXPECT_EQ(Base64::Decode(text), bytes);

    const std::string broken = "AP9oZWxs\nbywgd29y\r\nbGQ=\n";
    EXPECT_THROW(Base64::Decode(broken), engine::FormatError);
    EXPECT_EQ(Base64::Decode(broken, Base64::Mode::Lenient), bytes);
    // In turn: a length that is no multiple of four, padding at the start of a group, a character
    // outside the alphabet, and a letter after padding. Lenient mode forgives none of them.
    for (const char* bad : {"AP9", "AP9o=ZWx", "AP-o", "YQ=a"}) {
        EXPECT_THROW(Base64::Decode(bad, Base64::Mode::Lenient), engine::FormatError) << bad;
    }
}

TEST(Cipher, MatchesTheStandardTestVectorAndRoundTrips) {
    // AES-128 example of the standard: one block, then the whole block of padding PKCS#7 appends.
    const std::string key = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex("00112233445566778899aabbccddeeff");
    const std::string cipher = Cipher::Run(EVP_aes_128_ecb(), key, {}, plain, Cipher::Direction::Encrypt);
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(cipher.substr(0, 16), FromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    EXPECT_EQ(Cipher::Run(EVP_aes_128_ecb(), key, {}, cipher, Cipher::Direction::Decrypt), plain);

    const std::string iv(16, '\x07');
    const std::string cbc = Cipher::Run(EVP_aes_128_cbc(), key, iv, "short", Cipher::Direction::Encrypt);
    EXPECT_EQ(Cipher::Run(EVP_aes_128_cbc(), key, iv, cbc, Cipher::Direction::Decrypt), "short");
}

TEST(Cipher, RejectsWrongLengthsAndDamagedText) {
    const std::string key(16, 'k');
    const std::string cipher = Cipher::Run(EVP_aes_128_ecb(), key, {}, "payload", Cipher::Direction::Encrypt);
    EXPECT_THROW(Cipher::Run(EVP_aes_128_ecb(), "short", {}, "x", Cipher::Direction::Encrypt),
                 engine::ArgumentError);
    EXPECT_THROW(Cipher::Run(EVP_aes_128_cbc(), key, "8 bytes!", "x", Cipher::Direction::Encrypt),
                 engine::ArgumentError);
    EXPECT_THROW(Cipher::Run(EVP_aes_128_ecb(), key, {}, cipher.substr(0, 15), Cipher::Direction::Decrypt),
                 engine::FormatError);
    EXPECT_THROW(Cipher::Run(EVP_aes_128_ecb(), key, {}, "", Cipher::Direction::Decrypt),
                 engine::FormatError);
    // A wrong key shows only in the padding, which no longer checks out after decryption. Both
    // keys are fixed, so the outcome is the same on each run.
    EXPECT_THROW(Cipher::Run(EVP_aes_128_ecb(), std::string(16, 'w'), {}, cipher, Cipher::Direction::Decrypt),
                 engine::FormatError);
}

} // namespace
} // namespace game
