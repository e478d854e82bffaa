/*
 * Forwards the text and the byte calls to the same Base64 codec, so both pairs behave alike;
 * std::string carries raw bytes either way.
 */
#include "data/Base64Encryptor.h"

#include "kit/Base64.h"

namespace game {

std::string Base64Encryptor::Encrypt(const std::string& raw) {
    return Base64::Encode(raw);
}

std::string Base64Encryptor::Descrypt(const std::string& raw) {
    return Base64::Decode(raw);
}

std::string Base64Encryptor::EncodeBytes(const std::string& bytes) {
    return Base64::Encode(bytes);
}

std::string Base64Encryptor::DecodeBytes(const std::string& text) {
    return Base64::Decode(text);
}

} // namespace game
