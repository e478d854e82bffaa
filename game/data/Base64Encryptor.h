#pragma once

#include <string>

namespace game {

/// Standard Base64 (with "=" padding) of texts and bytes.
class Base64Encryptor {
public:
    /// Base64 of the UTF-8 bytes of `raw`.
    static std::string Encrypt(const std::string& raw);
    /// The text whose UTF-8 bytes `raw` encodes; malformed Base64 fails with `FormatError`.
    static std::string Descrypt(const std::string& raw);

    /// Base64 of any bytes.
    static std::string EncodeBytes(const std::string& bytes);
    /// The bytes `text` encodes; anything but canonical padded Base64 fails with `FormatError`.
    static std::string DecodeBytes(const std::string& text);
};

} // namespace game
