/*
 * Builds a decimal from its parts, rejecting a bad scale before packing it with the sign into one
 * word.
 */
#include "kit/Decimal96.h"

#include "engine/core/Errors.h"

namespace game {

Decimal96::Decimal96(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool isNegative, int scale)
    : lo(lo), mid(mid), hi(hi) {
    if (scale < 0 || scale > MaxScale) {
        throw engine::ArgumentOutOfRangeError("Decimal's scale value must be between 0 and 28, inclusive.",
                                              "scale");
    }
    // Scale 2 with a negative sign gives 0x80020000.
    flags = (static_cast<std::uint32_t>(scale) << ScaleShift) | (isNegative ? SignMask : 0u);
}

} // namespace game
