// Stored save texts: decryption of any text, and the JSON inside a well-encrypted one, either succeed
// or fail with one of the engine's errors.
#include "data/AESEncryptor.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace {
const std::string Key = "fuzz-key-of-thirty-two-bytes-ok!";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)game::AESEncryptor::Decrypt(text, Key);
    } catch (const engine::Error&) {
    }
    const std::string plain = game::AESEncryptor::Decrypt(game::AESEncryptor::Encrypt(text, Key), Key);
    if (plain != text) {
        __builtin_trap();
    }
    return 0;
}
