/*
 * Encrypts text with AES-256 in ECB mode through OpenSSL and carries the result as Base64. Both
 * directions get a keyed context from NewCipher and pass it to Run; encryption encodes afterwards,
 * decryption decodes and checks the length first.
 */
#include "data/AESEncryptor.h"

#include "data/Base64Encryptor.h"
#include "engine/core/Errors.h"

#include <memory>

#include <openssl/evp.h>

namespace game {

namespace {

constexpr std::size_t KeyLength = 32;
constexpr int BlockLength = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The password's bytes are the key itself, with no derivation step. ECB takes no IV, hence the
// second null pointer.
CipherContext NewCipher(const std::string& password, bool encrypt) {
    // OpenSSL reads 32 bytes from the pointer without knowing the string's size, so a shorter
    // password would be read past its end.
    if (password.size() != KeyLength) {
        throw engine::ArgumentError("The key must be 32 bytes (AES-256).", "password");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr,
                                      reinterpret_cast<const unsigned char*>(password.data()), nullptr,
                                      encrypt ? 1 : 0) != 1) {
        throw engine::InvalidOperationError("AES-256-ECB is not available");
    }
    return context;
}

std::string Run(EVP_CIPHER_CTX* context, const std::string& input, bool encrypt) {
    // Padding can add up to one block: 32 input bytes give 48 output bytes.
    std::string output(input.size() + BlockLength, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int length = 0;
    int finalLength = 0;
    if (EVP_CipherUpdate(context, out, &length, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, out + length, &finalLength) != 1) {
        if (encrypt) {
            throw engine::InvalidOperationError("AES encryption failed");
        }
        throw engine::FormatError("The data could not be decrypted: wrong key, length or padding.");
    }
    // Drops the unused tail; after decryption this also removes the room that padding took.
    output.resize(static_cast<std::size_t>(length + finalLength));
    return output;
}

} // namespace

std::string AESEncryptor::Encrypt(const std::string& plainText, const std::string& password) {
    CipherContext context = NewCipher(password, true);
    return Base64Encryptor::EncodeBytes(Run(context.get(), plainText, true));
}

std::string AESEncryptor::Decrypt(const std::string& encryptedText, const std::string& password) {
    CipherContext context = NewCipher(password, false);
    const std::string cipher = Base64Encryptor::DecodeBytes(encryptedText);
    // Padding makes even an empty text encrypt to one 16-byte block, so empty cipher data cannot
    // be valid.
    if (cipher.empty() || cipher.size() % BlockLength != 0) {
        throw engine::FormatError(
            "The data could not be decrypted: its length is not a whole number of blocks.");
    }
    return Run(context.get(), cipher, false);
}

} // namespace game
