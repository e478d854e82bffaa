// Save import files: the checks before anything is written (size, nesting, collection names, each
// collection's models) either accept the file or fail with one of the engine's errors, and what they
// accept is the stored text of a JSON object.
#include "data/SaveImport.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto entries =
            game::DecodeSaveImport(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
        for (const auto& [name, text] : entries) {
            if (!nlohmann::ordered_json::parse(text).is_object()) {
                __builtin_trap();
            }
        }
    } catch (const engine::Error&) {
    }
    return 0;
}
