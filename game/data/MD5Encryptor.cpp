/*
 * Hashes text with OpenSSL's MD5 and writes the digest in hexadecimal; verifying hashes again and
 * compares the two texts.
 */
#include "data/MD5Encryptor.h"

#include "engine/core/Errors.h"

#include <openssl/evp.h>

namespace game {

std::string MD5Encryptor::Encrypt(const std::string& raw) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success and sets the digest's length, 16 bytes for MD5.
    if (EVP_Digest(raw.data(), raw.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw engine::InvalidOperationError("MD5 is not available");
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3F becomes "3F".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0F];
    }
    return text;
}

bool MD5Encryptor::IsMD5Hash(const std::string& raw, const std::string& toVerify) {
    return toVerify == Encrypt(raw);
}

} // namespace game
