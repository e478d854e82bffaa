#pragma once

#include <string>
#include <string_view>

#include <openssl/types.h>

namespace game {

/// One pass of an OpenSSL block cipher with PKCS#7 padding over a whole message, for saves and
/// backend answers alike.
class Cipher {
public:
    enum class Direction { Encrypt, Decrypt };

    /// `input` encrypted or decrypted with `cipher`; `key` and `iv` must have the cipher's lengths
    /// (`ArgumentError` otherwise; `iv` is ignored by modes without one). Cipher text that is not a
    /// whole number of blocks, or whose padding is wrong (a wrong key, mostly), fails with `FormatError`.
    static std::string Run(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv,
                           std::string_view input, Direction direction);
};

} // namespace game
