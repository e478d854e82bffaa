// The shipped configuration assets: any JSON either loads or fails with one of the engine's errors.
#include "data/CommonConfig.h"
#include "data/NetworkConfig.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json asset;
    try {
        asset = engine::ParseJsonText({reinterpret_cast<const char*>(data), size}, "Asset Config/fuzz");
    } catch (const engine::FormatError&) {
        return 0;
    }
    try {
        (void)game::CommonConfig::FromJson(asset);
    } catch (const engine::Error&) {
    }
    try {
        (void)game::NetworkConfig::FromJson(asset);
    } catch (const engine::Error&) {
    }
    return 0;
}
