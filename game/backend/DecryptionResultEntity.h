#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// A decryption's result, as text and as the UTF-8 bytes of that text.
struct DecryptionResultEntity {
    DecryptionResultEntity(std::string resultOfString, std::vector<std::uint8_t> resultOfByteArray)
        : ResultOfString(std::move(resultOfString)), ResultOfByteArray(std::move(resultOfByteArray)) {}

    /// The decrypted text without trailing NUL characters.
    std::string ResultOfString;
    /// The UTF-8 bytes of the decrypted text as read (byte-order mark dropped).
    std::vector<std::uint8_t> ResultOfByteArray;
};

} // namespace game
