/*
 * Runs a complete message through an OpenSSL cipher in one call, in either direction. Lengths are
 * checked first, because OpenSSL receives key and vector as bare pointers without sizes; then the
 * context is set up, fed the input once and finished. Each call has its own context, so no state
 * carries over.
 */
#include "kit/Cipher.h"

#include "engine/core/Errors.h"

#include <memory>

#include <openssl/evp.h>

namespace game {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

std::string Cipher::Run(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv,
                        std::string_view input, Direction direction) {
    const bool encrypt = direction == Direction::Encrypt;
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher))) {
        throw engine::ArgumentError("The key does not have the cipher's length.", "key");
    }
    const auto ivLength = static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher));
    if (ivLength > 0 && iv.size() != ivLength) {
        throw engine::ArgumentError("The initialization vector does not have the cipher's block length.",
                                    "iv");
    }
    const auto blockLength = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher));
    // Padding adds at least one byte, so even an empty message encrypts to a full block and empty
    // cipher text is never valid.
    if (!encrypt && (input.empty() || input.size() % blockLength != 0)) {
        throw engine::FormatError("The data could not be decrypted: it is not a whole number of blocks.");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding is left at OpenSSL's default for block ciphers, which is PKCS#7.
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key),
                                      ivLength > 0 ? Bytes(iv) : nullptr, encrypt ? 1 : 0) != 1) {
        throw engine::InvalidOperationError("The cipher could not be set up.");
    }
    // Padding can add up to one block: 16 bytes under a 16-byte block cipher encrypt to 32.
    std::string output(input.size() + blockLength, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input), static_cast<int>(input.size())) != 1) {
        throw engine::InvalidOperationError("The cipher failed.");
    }
    // The final step writes the last block behind the bytes already written; when decrypting, it
    // also checks and strips the padding.
    if (EVP_CipherFinal_ex(context.get(), out + written, &tail) != 1) {
        if (encrypt) {
            throw engine::InvalidOperationError("The cipher failed.");
        }
        throw engine::FormatError("The data could not be decrypted: wrong key or bad padding.");
    }
    // Cuts the spare room, so decrypted text ends where the message did.
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

} // namespace game
