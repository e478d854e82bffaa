// Score and currency texts and table cells: parsing, arithmetic with a small and a large value, printing and
// comparing.
#include "data/TypeConverter.h"
#include "engine/core/Errors.h"
#include "kit/BigDecimal.h"
#include "kit/BigNumber.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const game::BigDecimal decimal = game::BigDecimal::Parse(text);
        (void)(decimal + game::BigDecimal::Parse("1.5")).ToString();
        (void)static_cast<double>(decimal);
    } catch (const engine::Error&) {
    }
    try {
        const game::BigNumber number = game::BigNumber::Parse(text);
        const game::BigNumber small = game::BigNumber::Parse("12.5K");
        (void)(number + small).ToString();
        (void)(number - small).ToString();
        (void)(number * small).ToString();
        (void)(number < small);
        (void)game::BigNumber::Parse(number.ToString());
    } catch (const engine::Error&) {
    }
    try {
        // Table cells: "mantissa#group" or a printed number.
        const game::BigNumber cell = game::TypeConverter::GetBigNumber(text);
        (void)(game::BigNumber() + cell).ToString();
        (void)(cell * game::BigNumber::Parse("2")).ToString();
    } catch (const engine::Error&) {
    }
    return 0;
}
