/*
 * Converts bytes to Base64 text and back with OpenSSL's block functions. Encrypt and Descrypt
 * involve no key; they only forward to EncodeBytes and DecodeBytes, and the latter rejects
 * malformed text with a FormatError.
 */
#include "data/Base64Encryptor.h"

#include "engine/core/Errors.h"

#include <openssl/evp.h>

namespace game {

namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string Base64Encryptor::Encrypt(const std::string& raw) {
    return EncodeBytes(raw);
}

std::string Base64Encryptor::Descrypt(const std::string& raw) {
    return DecodeBytes(raw);
}

std::string Base64Encryptor::EncodeBytes(const std::string& bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 8 characters. OpenSSL
    // also writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Base64Encryptor::DecodeBytes(const std::string& text) {
    // EVP_DecodeBlock skips white space and takes padding loosely, so the form is checked here first.
    if (text.size() % 4 != 0) {
        throw engine::FormatError(
            "The input is not a valid Base-64 string: its length is not a multiple of 4.");
    }
    std::size_t padding = 0;
    // Non-empty text has at least 4 characters here, so looking at the second to last is in range.
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Only the trailing padding is left out, so a '=' anywhere else is refused.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) {
            throw engine::FormatError("The input is not a valid Base-64 string: it holds a character that is "
                                      "not Base-64.");
        }
    }
    std::string bytes(3 * (text.size() / 4), '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) {
        throw engine::FormatError("The input is not a valid Base-64 string.");
    }
    // OpenSSL counts padding as zero bytes: "QQ==" decodes to 3 bytes, and taking off 2 leaves the
    // single byte "A".
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

} // namespace game
