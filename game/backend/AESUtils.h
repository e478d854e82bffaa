#pragma once

#include "backend/DecryptionResultEntity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// AES-CBC with PKCS#7 padding (AES-128, -192 or -256 by the key's length, a 16-byte vector), texts in
/// Base64, and the salted passphrase format of OpenSSL's `enc` command. Failures throw `engine::Error`s.
class AESUtils {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Encrypts to Base64; key = UTF-8 bytes of `keyStr`, vector = Base64-decoded `IVStr`.
    static std::string AESEncrtyptToStr(const std::string& plainText, const std::string& keyStr,
                                        const std::string& IVStr);
    /// Encrypts to Base64 with raw key and vector.
    static std::string AESEncrtyptToStr(const std::string& plainText, const Bytes& key, const Bytes& iv);
    /// Encrypts the UTF-8 byte-order mark and the text, without argument checks.
    static std::string EncrtyptToStr(const std::string& plainText, const Bytes& key, const Bytes& iv);

    /// Decrypts Base64 `cipherText`; key = UTF-8 bytes of `keyStr`, vector = Base64-decoded `IVStr`.
    static std::string AESDecryptToStr(const std::string& cipherText, const std::string& keyStr,
                                       const std::string& IVStr);
    /// Decrypts Base64 `cipherText` with raw key and vector.
    static std::string AESDecryptToStr(const std::string& cipherText, const Bytes& key, const Bytes& iv);
    /// Decrypts Base64 `cipherText`, without argument checks.
    static std::string DecryptToStr(const std::string& cipherText, const Bytes& key, const Bytes& iv);
    /// Decrypts raw bytes and reads them as UTF-8 text (a leading byte-order mark is dropped).
    static DecryptionResultEntity DecryptToStr(const Bytes& cipherByte, const Bytes& key, const Bytes& iv);

    /// Decrypts what `openssl enc -aes-256-cbc -md md5 -salt -base64` made from `passphrase`.
    static std::string DecryptDataFromNet(const std::string& inputBase64, const std::string& passphrase);
    /// OpenSSL's key derivation with MD5: a 32-byte key and a 16-byte vector from `data` and `salt`
    /// (which may be empty), each digest applied `count` times.
    static void DeriveKeyAndIV(const Bytes& data, const Bytes& salt, int count, Bytes& key, Bytes& iv);
};

} // namespace game
