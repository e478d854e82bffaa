#pragma once

#include <cstdint>

namespace game {

/// A 96-bit decimal: sign, unsigned 96-bit integer and scale 0..28, value ±integer × 10^-scale.
/// The flags word holds the scale in bits 16..23 and the sign in bit 31; every other bit is 0
/// in a well-formed value. Raw words from outside may break that rule, which is why `FromBits`
/// does not check them: the consumer of the value decides whether it accepts them.
class Decimal96 {
public:
    /// Bits of the scale in the flags word.
    static constexpr std::uint32_t ScaleMask = 0x00FF0000u;
    /// Sign bit of the flags word.
    static constexpr std::uint32_t SignMask = 0x80000000u;
    /// Position of the scale in the flags word.
    static constexpr int ScaleShift = 16;
    /// Largest scale.
    static constexpr int MaxScale = 28;

    /// Zero with scale 0.
    constexpr Decimal96() = default;

    /// A well-formed value; throws ArgumentOutOfRangeError for a scale outside 0..28.
    Decimal96(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool isNegative, int scale);

    /// The value with exactly these four words, checked by nobody.
    static constexpr Decimal96 FromBits(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                                        std::uint32_t flags) {
        Decimal96 d;
        d.lo = lo;
        d.mid = mid;
        d.hi = hi;
        d.flags = flags;
        return d;
    }

    /// Low 32 bits of the integer.
    constexpr std::uint32_t Lo() const { return lo; }
    /// Middle 32 bits of the integer.
    constexpr std::uint32_t Mid() const { return mid; }
    /// High 32 bits of the integer.
    constexpr std::uint32_t Hi() const { return hi; }
    /// The flags word (scale and sign).
    constexpr std::uint32_t Flags() const { return flags; }

    /// Whether the sign bit is set.
    constexpr bool IsNegative() const { return (flags & SignMask) != 0; }
    /// The scale read from the flags word.
    constexpr int Scale() const { return static_cast<int>((flags & ScaleMask) >> ScaleShift); }
    /// Whether the integer is zero, whatever the sign and scale.
    constexpr bool IsZero() const { return lo == 0 && mid == 0 && hi == 0; }

    /// Same four words (so 1.5 and 1.50 differ, and so do +0 and -0).
    constexpr bool operator==(const Decimal96&) const = default;

private:
    std::uint32_t lo = 0;
    std::uint32_t mid = 0;
    std::uint32_t hi = 0;
    std::uint32_t flags = 0;
};

} // namespace game
