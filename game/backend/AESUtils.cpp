/*
 * Encrypts text to Base64 and back with AES-CBC, on top of `Cipher` and `Base64`. The checked
 * entry points reject empty arguments, turn text keys and vectors into bytes, and hand over to the
 * unchecked ones, where the key's length picks the cipher. Encryption puts a UTF-8 byte-order mark
 * before the text, and decryption drops it again while repairing ill-formed UTF-8. Salted
 * passphrase data takes another way in: its key and vector are derived from the passphrase and the
 * salt, then the same decryption runs.
 */
#include "backend/AESUtils.h"

#include "engine/core/Errors.h"
#include "kit/Base64.h"
#include "kit/Cipher.h"

#include <openssl/evp.h>

namespace game {

namespace {

using Bytes = AESUtils::Bytes;

// An AES block is 16 bytes whatever the key size, and CBC needs a vector of exactly one block.
constexpr size_t BlockSize = 16;

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string_view View(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string ToBase64(const Bytes& bytes) {
    return Base64::Encode(View(bytes));
}

// Line breaks and spaces between groups are ignored, as in the enc command's output.
Bytes FromBase64(const std::string& text) {
    return ToBytes(Base64::Decode(text, Base64::Mode::Lenient));
}

const EVP_CIPHER* CipherFor(const Bytes& key, const Bytes& iv) {
    if (iv.size() != BlockSize) {
        throw engine::ArgumentError(
            "Specified initialization vector (IV) does not match the block size for this "
            "algorithm.",
            "iv");
    }
    // The length counts bytes, not characters: a key text of 16 ASCII letters gives AES-128, while
    // 16 two-byte letters make 32 bytes and give AES-256.
    switch (key.size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw engine::ArgumentError("Specified key is not a valid size for this algorithm.", "key");
    }
}

Bytes RunCipher(const Bytes& input, const Bytes& key, const Bytes& iv, bool encrypt) {
    return ToBytes(Cipher::Run(CipherFor(key, iv), View(key), View(iv), View(input),
                               encrypt ? Cipher::Direction::Encrypt : Cipher::Direction::Decrypt));
}

// Reads bytes as UTF-8 text the way a text reader does: a leading byte-order mark is dropped and each
// ill-formed sequence becomes U+FFFD, so the result is always valid UTF-8.
std::string ReadUtf8(const Bytes& bytes) {
    static const std::string replacement = "\xEF\xBF\xBD";
    size_t i = 0;
    const size_t n = bytes.size();
    if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        i = 3;
    }
    std::string text;
    text.reserve(n - i);
    while (i < n) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            text.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        size_t length = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        // Leads 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong
        // forms, and those above 0xF4 lie past U+10FFFF; they all end in the last branch, one
        // replacement per byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above
            // 0x9F would encode a surrogate (U+D800 to U+DFFF).
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // 0xF0 0x90 starts at U+10000, the first code point that needs four bytes, and 0xF4
            // 0x8F ends at U+10FFFF, the last one there is.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            text += replacement;
            ++i;
            continue;
        }
        size_t valid = 1;
        while (valid < length && i + valid < n) {
            const std::uint8_t next = bytes[i + valid];
            // Only the second byte has a narrowed range; later ones may be any continuation byte.
            const bool inRange = valid == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
            if (!inRange) {
                break;
            }
            ++valid;
        }
        if (valid == length) {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        } else {
            text += replacement;
        }
        // Skips the bytes that fitted but not the one that broke the sequence, since that may
        // start a character: E2 82 41 gives one U+FFFD and then "A". `valid` is at least 1, so the
        // loop always advances.
        i += valid;
    }
    return text;
}

} // namespace

std::string AESUtils::AESEncrtyptToStr(const std::string& plainText, const std::string& keyStr,
                                       const std::string& IVStr) {
    if (plainText.empty()) {
        throw engine::ArgumentNullError("plainText", "plainText can not be null");
    }
    if (keyStr.empty()) {
        throw engine::ArgumentNullError("keyStr", "keyStr can not be null");
    }
    if (IVStr.empty()) {
        throw engine::ArgumentNullError("IVStr", "IVStr can not be null");
    }
    // The key text is used as it stands, so it must be 16, 24 or 32 bytes long, while the vector
    // text must decode to 16 bytes; `CipherFor` throws otherwise.
    return EncrtyptToStr(plainText, ToBytes(keyStr), FromBase64(IVStr));
}

std::string AESUtils::AESEncrtyptToStr(const std::string& plainText, const Bytes& key, const Bytes& iv) {
    if (plainText.empty()) {
        throw engine::ArgumentNullError("plainText", "plainText can not be null");
    }
    if (key.empty()) {
        throw engine::ArgumentNullError("key", "key can not be null");
    }
    if (iv.empty()) {
        throw engine::ArgumentNullError("iv", "iv can not be null");
    }
    return EncrtyptToStr(plainText, key, iv);
}

std::string AESUtils::EncrtyptToStr(const std::string& plainText, const Bytes& key, const Bytes& iv) {
    // The mark counts towards the length: a 13-byte text fills one block with it, and the padding
    // then adds a whole second block, giving 32 cipher bytes.
    Bytes plain{0xEF, 0xBB, 0xBF};
    plain.insert(plain.end(), plainText.begin(), plainText.end());
    return ToBase64(RunCipher(plain, key, iv, true));
}

std::string AESUtils::AESDecryptToStr(const std::string& cipherText, const std::string& keyStr,
                                      const std::string& IVStr) {
    if (cipherText.empty()) {
        throw engine::ArgumentNullError("cipherText");
    }
    if (keyStr.empty()) {
        throw engine::ArgumentNullError("keyStr", "key can not be null");
    }
    if (IVStr.empty()) {
        throw engine::ArgumentNullError("IVStr", "iv can not be null");
    }
    return DecryptToStr(cipherText, ToBytes(keyStr), FromBase64(IVStr));
}

std::string AESUtils::AESDecryptToStr(const std::string& cipherText, const Bytes& key, const Bytes& iv) {
    if (cipherText.empty()) {
        throw engine::ArgumentNullError("cipherText");
    }
    if (key.empty()) {
        throw engine::ArgumentNullError("key", "key can not be null");
    }
    if (iv.empty()) {
        throw engine::ArgumentNullError("iv", "iv can not be null");
    }
    return DecryptToStr(cipherText, key, iv);
}

std::string AESUtils::DecryptToStr(const std::string& cipherText, const Bytes& key, const Bytes& iv) {
    return DecryptToStr(FromBase64(cipherText), key, iv).ResultOfString;
}

DecryptionResultEntity AESUtils::DecryptToStr(const Bytes& cipherByte, const Bytes& key, const Bytes& iv) {
    std::string text = ReadUtf8(RunCipher(cipherByte, key, iv, false));
    // Copied before the trim below, so the byte array keeps the trailing NULs that the text loses.
    Bytes bytes(text.begin(), text.end());
    const size_t end = text.find_last_not_of('\0');
    // `npos` means the text is empty or all NULs, and both become an empty string.
    text.resize(end == std::string::npos ? 0 : end + 1);
    return DecryptionResultEntity(std::move(text), std::move(bytes));
}

std::string AESUtils::DecryptDataFromNet(const std::string& inputBase64, const std::string& passphrase) {
    // Layout: an 8-byte marker ("Salted__"), the 8-byte salt, then the cipher bytes.
    const Bytes input = FromBase64(inputBase64);
    if (input.size() < 16) {
        throw engine::ArgumentError("The encrypted data is shorter than its salted header.", "inputBase64");
    }
    const Bytes salt(input.begin() + 8, input.begin() + 16);
    const Bytes cipherBytes(input.begin() + 16, input.end());
    Bytes key;
    Bytes iv;
    // The derived key is 32 bytes, so `CipherFor` picks AES-256 here.
    DeriveKeyAndIV(ToBytes(passphrase), salt, 1, key, iv);
    return DecryptToStr(cipherBytes, key, iv).ResultOfString;
}

// Chains MD5 digests until key and vector are filled: the first block hashes data and salt, each
// later one hashes the block before it, then data and salt. At 16 bytes a digest, three blocks
// give the 48 bytes needed: the first two are the key, the third is the vector.
void AESUtils::DeriveKeyAndIV(const Bytes& data, const Bytes& salt, int count, Bytes& key, Bytes& iv) {
    if (count < 1) {
        throw engine::ArgumentOutOfRangeError("count must be at least 1", "count");
    }
    constexpr size_t keyLength = 32;
    constexpr size_t ivLength = 16;
    Bytes derived;
    Bytes block;
    while (derived.size() < keyLength + ivLength) {
        Bytes input = block;
        input.insert(input.end(), data.begin(), data.end());
        input.insert(input.end(), salt.begin(), salt.end());
        for (int round = 0; round < count; ++round) {
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) {
                throw engine::InvalidOperationError("MD5 is not available.");
            }
            // Further rounds hash only the previous digest, without data or salt.
            input.assign(digest, digest + length);
        }
        block = input;
        derived.insert(derived.end(), block.begin(), block.end());
    }
    key.assign(derived.begin(), derived.begin() + keyLength);
    iv.assign(derived.begin() + keyLength, derived.begin() + keyLength + ivLength);
}

} // namespace game
