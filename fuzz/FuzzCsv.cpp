// The game's CSV dialect: any text either parses or fails with one of the engine's errors.
#include "data/CSVLoader.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const game::CSVTable table = game::CSVLoader::ParseCSV(text, "fuzz.csv");
        for (const game::CSVRecord& record : table.Records()) {
            for (const std::string& header : table.Headers()) {
                (void)record.GetField(header);
            }
        }
    } catch (const engine::Error&) {
    }
    return 0;
}
