#pragma once

#include <string>

namespace game {

/// MD5 digests as 32 upper-case hexadecimal digits.
class MD5Encryptor {
public:
    /// MD5 of the UTF-8 bytes of `raw`, two upper-case hex digits per byte.
    static std::string Encrypt(const std::string& raw);
    /// Whether `toVerify` equals `Encrypt(raw)` exactly (letter case counts).
    static bool IsMD5Hash(const std::string& raw, const std::string& toVerify);
};

} // namespace game
