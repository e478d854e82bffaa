/*
 * Wraps OpenSSL's block codec in size and form checks. Both decoding modes end in
 * `DecodeCanonical`; the lenient one only strips white space first.
 */
#include "kit/Base64.h"

#include "engine/core/Errors.h"

#include <algorithm>

#include <openssl/evp.h>

namespace game {

namespace {

// "=" is left out on purpose, so padding anywhere but at the very end is refused.
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// EVP_DecodeBlock skips white space and takes padding loosely, so the form is checked before it runs.
std::string DecodeCanonical(std::string_view text) {
    // Checked first because it also makes the look at the second-last character valid: text that
    // is not empty now has at least four.
    if (text.size() % 4 != 0) {
        throw engine::FormatError(
            "The input is not a valid Base-64 string: its length is not a multiple of 4.");
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsBase64Char)) {
        throw engine::FormatError(
            "The input is not a valid Base-64 string: it holds a character that is not Base-64.");
    }
    // Every four characters give three bytes, padding included, and the padding's bytes are cut
    // off below. "TQ==" decodes to three bytes, loses two and leaves "M".
    std::string bytes(3 * (text.size() / 4), '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) {
        throw engine::FormatError("The input is not a valid Base-64 string.");
    }
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Each started group of three bytes takes four characters, so four bytes need eight.
    // `EVP_EncodeBlock` also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Base64::Decode(std::string_view text, Mode mode) {
    if (mode == Mode::Strict) {
        return DecodeCanonical(text);
    }
    std::string packed(text);
    // Removed before the length check, which would otherwise count line breaks as characters.
    std::erase_if(packed, IsSpace);
    return DecodeCanonical(packed);
}

} // namespace game
