#pragma once

#include <string>

namespace game {

/// AES-256 in ECB mode with PKCS#7 padding; the key is the UTF-8 bytes of a 32-byte password.
class AESEncryptor {
public:
    /// Base64 of the cipher bytes of `plainText`. A password of another length than 32 bytes fails with
    /// `ArgumentError`.
    static std::string Encrypt(const std::string& plainText, const std::string& password);
    /// The text that `encryptedText` (Base64) holds. Bad Base64, a wrong key or bad padding fail with
    /// `FormatError`.
    static std::string Decrypt(const std::string& encryptedText, const std::string& password);
};

} // namespace game
