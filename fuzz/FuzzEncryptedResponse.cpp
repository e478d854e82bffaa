// Encrypted backend payloads: any text either decrypts or fails with one of the engine's errors.
#include "backend/AESUtils.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)game::AESUtils::DecryptDataFromNet(text, "fuzz passphrase");
    } catch (const engine::Error&) {
    }
    try {
        (void)game::AESUtils::AESDecryptToStr(text, "0123456789abcdef0123456789abcdef",
                                              "AAAAAAAAAAAAAAAAAAAAAA==");
    } catch (const engine::Error&) {
    }
    return 0;
}
