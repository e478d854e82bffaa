/*
 * Checks the AES helpers against OpenSSL, both the command line tool and the library, so that
 * agreement with an independent implementation is tested and not just a round trip. Data passes
 * through files in a temporary folder: one side encrypts, the other decrypts, and the results are
 * compared. Other tests cover text decoding, key derivation from a passphrase, and which error
 * each bad argument raises. The tests that call the tool need an openssl command on the machine.
 */
#include "backend/AESUtils.h"
#include "backend/ResponseEntryptOutput.h"
#include "engine/core/Errors.h"
#include "support/Command.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace game {
namespace {

using Bytes = AESUtils::Bytes;
using testsupport::RunCommand;
using testsupport::TempFolder;

using testsupport::Hex;

Bytes Repeat(std::uint8_t value, size_t count) {
    // The parentheses matter: braces would make a list holding the two values instead of count
    // copies of one.
    return Bytes(count, value);
}

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a failed
// command shows up as a mismatch in the comparison that follows.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the content is on disk before a
    // command reads it.
    std::ofstream(path, std::ios::binary) << content;
}

// Encrypts `plain` with the enc command and raw key and vector; returns the Base64 text.
std::string OpensslEncrypt(const TempFolder& folder, const std::string& cipher, const Bytes& key,
                           const Bytes& iv, const std::string& plain) {
    // The file names are fixed, so each call overwrites the previous one's files in the folder.
    WriteFile(folder.Path() / "plain", plain);
    // -A puts the Base64 on a single line with no newline at the end. The test that looks at the
    // trailing '=' signs depends on that.
    RunCommand("openssl enc -" + cipher + " -K " + Hex(key) + " -iv " + Hex(iv) + " -base64 -A -in '" +
               (folder.Path() / "plain").string() + "' -out '" + (folder.Path() / "cipher").string() + "'");
    return ReadFile(folder.Path() / "cipher");
}

TEST(AESUtils, RoundTripsWithEveryKeyLength) {
    struct Case {
        size_t keyLength;
        const char* opensslCipher;
    };
    // The vector is 16 bytes for every key length, because the AES block size does not change with
    // the key.
    const Bytes iv = Repeat(0x24, 16);
    const std::string text = "Pop the unicorn \xF0\x9F\xA6\x84 and the crab, 12345";
    TempFolder folder;
    for (const Case c : {Case{16, "aes-128-cbc"}, Case{24, "aes-192-cbc"}, Case{32, "aes-256-cbc"}}) {
        const Bytes key = Repeat(0x5A, c.keyLength);
        const std::string cipherText = AESUtils::AESEncrtyptToStr(text, key, iv);
        EXPECT_EQ(AESUtils::AESDecryptToStr(cipherText, key, iv), text) << c.opensslCipher;

        // The enc command reads our cipher text with the cipher the key length names: the mark, then the
        // text.
        WriteFile(folder.Path() / "ours", cipherText);
        // Without further options the tool expects standard block padding and removes it, so this
        // checks the padding as well as the cipher.
        RunCommand(std::string("openssl enc -d -") + c.opensslCipher + " -K " + Hex(key) + " -iv " + Hex(iv) +
                   " -base64 -A -in '" + (folder.Path() / "ours").string() + "' -out '" +
                   (folder.Path() / "clear").string() + "'");
        // The mark is the three-byte UTF-8 byte order mark. Encryption puts it before the text and
        // decryption takes it off, which is why the round trip above gives the bare text.
        EXPECT_EQ(ReadFile(folder.Path() / "clear"), "\xEF\xBB\xBF" + text) << c.opensslCipher;

        // And we read its cipher text, which has no mark.
        EXPECT_EQ(AESUtils::AESDecryptToStr(OpensslEncrypt(folder, c.opensslCipher, key, iv, text), key, iv),
                  text)
            << c.opensslCipher;
    }
}

TEST(AESUtils, TextKeyIsUtf8AndTextVectorIsBase64) {
    // Looks like hexadecimal but is used character by character: 32 characters make a 32-byte key,
    // not a 16-byte one.
    const std::string key = "0123456789abcdef0123456789abcdef";
    const Bytes ivBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::string ivBase64 = "AAECAwQFBgcICQoLDA0ODw==";
    const std::string cipherText = AESUtils::AESEncrtyptToStr("hello", key, ivBase64);
    // Equal cipher texts show that the text overload only converts its arguments: the key to its
    // bytes, and the 24 Base64 characters to the 16 bytes of the vector.
    EXPECT_EQ(cipherText, AESUtils::EncrtyptToStr("hello", Bytes(key.begin(), key.end()), ivBytes));
    EXPECT_EQ(AESUtils::AESDecryptToStr(cipherText, key, ivBase64), "hello");
}

TEST(AESUtils, DecryptionDropsTheMarkAndTrailingNuls) {
    const Bytes key = Repeat(7, 16);
    const Bytes iv = Repeat(9, 16);
    TempFolder folder;
    // The length 7 is given because the string would otherwise end at the first NUL: 3 bytes of
    // mark, 2 letters and 2 NULs.
    const std::string withMark =
        OpensslEncrypt(folder, "aes-128-cbc", key, iv, std::string("\xEF\xBB\xBFhi\0\0", 7));
    // EVP_DecodeBlock counts the bytes that '=' stands for as data, so they are subtracted. The 7
    // bytes are padded to a 16-byte block, which is 24 Base64 characters ending in "=="; they
    // decode to 18, and 18 - 2 = 16.
    const Bytes cipherBytes = [&] {
        Bytes decoded(withMark.size());
        const int n = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(withMark.data()),
                                      static_cast<int>(withMark.size()));
        decoded.resize(static_cast<size_t>(n) - (withMark.ends_with("==")  ? 2
                                                 : withMark.ends_with("=") ? 1
                                                                           : 0));
        return decoded;
    }();

    const DecryptionResultEntity result = AESUtils::DecryptToStr(cipherBytes, key, iv);
    EXPECT_EQ(result.ResultOfString, "hi");
    EXPECT_EQ(result.ResultOfByteArray, (Bytes{'h', 'i', 0, 0})) << "the bytes keep the NULs, not the mark";
    // The Base64 overload must give the same string as the byte overload above.
    EXPECT_EQ(AESUtils::DecryptToStr(withMark, key, iv), "hi");
}

TEST(AESUtils, IllFormedUtf8ReadsAsReplacementCharacters) {
    const Bytes key = Repeat(1, 16);
    const Bytes iv = Repeat(2, 16);
    TempFolder folder;
    // The literals are split because 'b' is a hexadecimal digit and would be read as part of the
    // escape before it. The last two bytes begin a three-byte character that never ends, and
    // together they become one replacement character, not two.
    EXPECT_EQ(AESUtils::DecryptToStr(OpensslEncrypt(folder, "aes-128-cbc", key, iv,
                                                    "a\xFF"
                                                    "b\xE2\x82"),
                                     key, iv),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(AESUtils, DecryptsWhatTheEncCommandMadeFromAPassphrase) {
    TempFolder folder;
    const std::string text =
        "{\"coins\":\"12.5K\",\"level\":7,\"note\":\"a payload long enough to wrap the Base64 "
        "lines of the command's output more than once\"}";
    WriteFile(folder.Path() / "plain", text);
    WriteFile(folder.Path() / "pass", "backend passphrase");
    // With -salt the tool writes a short header and a random salt before the cipher text, and -md
    // md5 picks the digest that turns passphrase and salt into key and vector. Without -A the
    // Base64 is wrapped into lines, which the decoder has to accept. The redirect hides the tool's
    // warning about this way of deriving keys.
    RunCommand("openssl enc -aes-256-cbc -md md5 -salt -base64 -pass 'file:" +
               (folder.Path() / "pass").string() + "' -in '" + (folder.Path() / "plain").string() +
               "' -out '" + (folder.Path() / "cipher").string() + "' 2>/dev/null");
    const std::string payload = ReadFile(folder.Path() / "cipher");
    // The first newline must not be the last character, or the payload would be a single line and
    // the wrapping would go untested.
    ASSERT_NE(payload.find('\n'), payload.size() - 1) << "the payload spans several lines";

    EXPECT_EQ(AESUtils::DecryptDataFromNet(payload, "backend passphrase"), text);
    // Both outcomes are accepted because the salt is random on each run. A wrong key leaves a
    // random last block, and roughly one in 256 of those ends in valid padding by chance; then
    // nothing is thrown and only the text differs.
    try {
        EXPECT_NE(AESUtils::DecryptDataFromNet(payload, "wrong passphrase"), text);
    } catch (const engine::FormatError&) {
        // the usual outcome: the padding does not check
    }
}

TEST(AESUtils, DeriveKeyAndIVMatchesOpenSSL) {
    struct Case {
        const char* passphrase;
        Bytes salt;
        int count;
    };
    const Case cases[] = {{"backend passphrase", {1, 2, 3, 4, 5, 6, 7, 8}, 1},
                          {"p", {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}, 3},
                          {"no salt at all", {}, 1}};
    for (const Case& c : cases) {
        // strlen leaves out the closing NUL, which must not become part of the passphrase.
        const Bytes data(c.passphrase, c.passphrase + std::strlen(c.passphrase));
        Bytes key, iv;
        AESUtils::DeriveKeyAndIV(data, c.salt, c.count, key, iv);

        unsigned char expectedKey[32];
        unsigned char expectedIv[16];
        // The library's own derivation is the reference. It needs 32 + 16 = 48 bytes, which is
        // three MD5 digests of 16: two for the key and one for the vector. A null pointer is its
        // way of saying there is no salt, and it returns the key length.
        ASSERT_EQ(EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), c.salt.empty() ? nullptr : c.salt.data(),
                                 data.data(), static_cast<int>(data.size()), c.count, expectedKey,
                                 expectedIv),
                  32);
        EXPECT_EQ(key, Bytes(expectedKey, expectedKey + 32)) << c.passphrase;
        EXPECT_EQ(iv, Bytes(expectedIv, expectedIv + 16)) << c.passphrase;
    }
    Bytes key, iv;
    // The count is the number of hashing rounds, so zero is refused rather than treated as one.
    EXPECT_THROW(AESUtils::DeriveKeyAndIV({1}, {}, 0, key, iv), engine::ArgumentOutOfRangeError);
}

TEST(AESUtils, ArgumentChecksComeInOrderWithTheirMessages) {
    const std::string key = "0123456789abcdef";
    const Bytes keyBytes(key.begin(), key.end());
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
        // Chooses what is compared: the error's parameter name when true, its message text when
        // false.
        bool absentArgument;
    };
    // Wherever one argument is empty, the ones after it are empty too, so the error shows which
    // check runs first. The cipher text "x" is not valid Base64, yet the key and vector errors
    // still come, so these checks run before any decoding.
    const Case cases[] = {
        {"encrypt text: plain", [&] { AESUtils::AESEncrtyptToStr("", "", ""); }, "plainText can not be null",
         false},
        {"encrypt text: key", [&] { AESUtils::AESEncrtyptToStr("x", "", ""); }, "keyStr can not be null",
         false},
        {"encrypt text: iv", [&] { AESUtils::AESEncrtyptToStr("x", key, ""); }, "IVStr can not be null",
         false},
        {"encrypt bytes: plain", [&] { AESUtils::AESEncrtyptToStr("", Bytes{}, Bytes{}); },
         "plainText can not be null", false},
        {"encrypt bytes: key", [&] { AESUtils::AESEncrtyptToStr("x", Bytes{}, Bytes{}); },
         "key can not be null", false},
        {"encrypt bytes: iv", [&] { AESUtils::AESEncrtyptToStr("x", keyBytes, Bytes{}); },
         "iv can not be null", false},
        {"decrypt text: cipher", [&] { AESUtils::AESDecryptToStr("", "", ""); }, "cipherText", true},
        {"decrypt text: key", [&] { AESUtils::AESDecryptToStr("x", "", ""); }, "key can not be null", false},
        {"decrypt text: iv", [&] { AESUtils::AESDecryptToStr("x", key, ""); }, "iv can not be null", false},
        {"decrypt bytes: cipher", [&] { AESUtils::AESDecryptToStr("", Bytes{}, Bytes{}); }, "cipherText",
         true},
        {"decrypt bytes: key", [&] { AESUtils::AESDecryptToStr("x", Bytes{}, Bytes{}); },
         "key can not be null", false},
        {"decrypt bytes: iv", [&] { AESUtils::AESDecryptToStr("x", keyBytes, Bytes{}); },
         "iv can not be null", false},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Records the failure without stopping, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const engine::ArgumentNullError& e) {
            if (c.absentArgument) {
                EXPECT_EQ(e.ParamName(), c.message) << c.name;
            } else {
                EXPECT_EQ(e.Message(), c.message) << c.name;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": wrong error " << e.what();
        }
    }
}

TEST(AESUtils, BadInputFailsWithTheCipherOrDecoderError) {
    const Bytes key = Repeat(3, 16);
    const Bytes iv = Repeat(4, 16);
    const std::string good = AESUtils::AESEncrtyptToStr("payload", key, iv);
    // AES keys are 16, 24 or 32 bytes, so 20 fits none of them.
    EXPECT_THROW(AESUtils::AESEncrtyptToStr("x", Repeat(3, 20), iv), engine::ArgumentError) << "key length";
    EXPECT_THROW(AESUtils::AESEncrtyptToStr("x", key, Repeat(4, 8)), engine::ArgumentError)
        << "vector length";
    EXPECT_THROW(AESUtils::AESDecryptToStr("not base64!", key, iv), engine::FormatError);
    // Everything here is fixed, so the wrong key gives the same bad padding on every run and a
    // throw can be demanded, unlike with the random salt above.
    EXPECT_THROW(AESUtils::AESDecryptToStr(good, Repeat(5, 16), iv), engine::FormatError) << "padding";
    // Four Base64 characters decode to 3 bytes, while CBC cipher text comes in multiples of 16.
    EXPECT_THROW(AESUtils::AESDecryptToStr("AAAA", key, iv), engine::FormatError) << "not a whole block";
    // Twelve characters with one '=' hold 8 bytes, too few for the header and the salt, which take
    // 8 each.
    EXPECT_THROW(AESUtils::DecryptDataFromNet("U2FsdGVkX18=", "p"), engine::ArgumentError)
        << "shorter than 16 bytes";
}

TEST(ResponseEntryptOutput, ReadsDataAndMetaFromJson) {
    const auto parsed =
        nlohmann::json::parse(R"({"data":"U2FsdGVkX1","meta":"v1"})").get<ResponseEntryptOutput>();
    // The field keeps the text as it came; parsing does not decode the Base64.
    EXPECT_EQ(parsed.data, "U2FsdGVkX1");
    EXPECT_EQ(parsed.meta, "v1");
    // A missing meta is not an error and leaves the field empty.
    EXPECT_EQ(nlohmann::json::parse(R"({"data":"x"})").get<ResponseEntryptOutput>().meta, "");
}

} // namespace
} // namespace game
