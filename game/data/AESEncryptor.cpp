/*
 * Checks the key size, then chains the cipher with Base64: encrypting encodes last, decrypting
 * decodes first.
 */
#include "data/AESEncryptor.h"

#include "engine/core/Errors.h"
#include "kit/Base64.h"
#include "kit/Cipher.h"

#include <openssl/evp.h>

namespace game {

namespace {

constexpr std::size_t KeyLength = 32;

void CheckPassword(const std::string& password) {
    // This counts bytes, not characters: sixteen two-byte UTF-8 characters pass.
    if (password.size() != KeyLength) {
        throw engine::ArgumentError("The key must be 32 bytes (AES-256).", "password");
    }
}

} // namespace

std::string AESEncryptor::Encrypt(const std::string& plainText, const std::string& password) {
    CheckPassword(password);
    // ECB uses no initialisation vector, hence the empty argument. The same text and key give the
    // same output.
    return Base64::Encode(
        Cipher::Run(EVP_aes_256_ecb(), password, {}, plainText, Cipher::Direction::Encrypt));
}

std::string AESEncryptor::Decrypt(const std::string& encryptedText, const std::string& password) {
    CheckPassword(password);
    return Cipher::Run(EVP_aes_256_ecb(), password, {}, Base64::Decode(encryptedText),
                       Cipher::Direction::Decrypt);
}

} // namespace game
