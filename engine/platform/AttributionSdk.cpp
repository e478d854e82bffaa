/*
 * Hands out one random identifier per installation. The first request generates a UUID, stores it
 * in the default key-value store and saves the store; later requests return the stored text.
 */
#include "engine/platform/AttributionSdk.h"

#include "engine/core/Errors.h"
#include "engine/kv/KeyValueStore.h"

#include <array>
#include <cstdio>

#include <openssl/rand.h>

namespace engine {

namespace {

std::string NewUuid() {
    std::array<unsigned char, 16> bytes{};
    // Any result but 1 means the bytes were not filled, so throwing here keeps an all-zero id from
    // being stored.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw IoError("No random bytes for an installation id");
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The dashes give groups of 8-4-4-4-12 hex digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

} // namespace

std::string AttributionSdk::InstallationId() {
    KeyValueStore& store = KeyValueStore::Default();
    if (std::optional<std::string> id = store.Get(InstallationIdKey)) {
        return *id;
    }
    std::string id = NewUuid();
    store.Set(InstallationIdKey, id);
    // Saved at once, so a later run finds this id instead of making another.
    store.Save();
    return id;
}

} // namespace engine
