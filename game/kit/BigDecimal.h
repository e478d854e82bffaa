#pragma once

#include "kit/Decimal96.h"

#include <gmpxx.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace game {

/// An exact decimal of any size: an arbitrary-size integer and a count of decimal places.
/// Immutable. Never normalised: 1.5 and 1.50 have the same value but are not `Equals`.
/// Addition, subtraction and multiplication are exact; division is exact when the quotient
/// ends within 100 decimal places and is cut towards zero after 100 places otherwise.
class BigDecimal {
public:
    /// Bits of the scale in the flags word of a 96-bit decimal.
    static constexpr std::int32_t DecimalScaleMask = static_cast<std::int32_t>(Decimal96::ScaleMask);
    /// Sign bit of that flags word.
    static constexpr std::int32_t DecimalSignMask = static_cast<std::int32_t>(Decimal96::SignMask);
    /// Largest scale of a 96-bit decimal.
    static constexpr int DecimalMaxScale = Decimal96::MaxScale;
    /// Places after which a quotient is cut.
    static constexpr int MaxDivisionScale = 100;

    /// The text that separates whole part and decimals, whatever the device's language.
    static constexpr const char* DecimalSeparator = ".";

    static const BigDecimal Zero;
    static const BigDecimal One;
    static const BigDecimal MinusOne;

    /// Zero with scale 0.
    BigDecimal() = default;
    /// (value, 0).
    BigDecimal(const mpz_class& value) : _bigIntValue(value) {}
    /// (value, decimals) unchanged; throws ArgumentOutOfRangeError for negative decimals.
    BigDecimal(mpz_class value, int decimals);
    /// (value, 0) from any fixed-width integer.
    template <std::integral T>
    requires(!std::same_as<T, bool>) BigDecimal(T value) : _bigIntValue(ToMpz(value)) {}
    /// The exact binary value of the double (quotients cut after 100 places);
    /// throws ArgumentError for NaN and infinities.
    explicit BigDecimal(double value);
    /// The float widened to double, then as above.
    explicit BigDecimal(float value) : BigDecimal(static_cast<double>(value)) {}
    /// The exact value of a 96-bit decimal; throws ArgumentError for a malformed one.
    explicit BigDecimal(const Decimal96& value);

    /// Reads "[ws][sign]digits[.digits][ws]"; throws FormatError for anything else.
    static BigDecimal Parse(const std::string& value);

    /// -1, 0 or 1.
    int Sign() const { return sgn(_bigIntValue); }
    /// The unscaled integer.
    const mpz_class& GetUnscaledValue() const { return _bigIntValue; }
    /// Number of decimal places.
    int GetDecimalCount() const { return _decimalCount; }
    /// The integer part, cut towards zero.
    mpz_class GetWholePart() const;
    /// This minus its whole part (same sign as this, same scale).
    BigDecimal GetDecimals() const;
    /// A copy.
    BigDecimal Clone() const { return *this; }

    /// bd when it is not negative, else its negation.
    static BigDecimal Abs(const BigDecimal& bd);
    /// (-integer, same scale).
    static BigDecimal Negate(const BigDecimal& bd);

    /// Exact sum; the scale is the larger of the two.
    static BigDecimal Add(const BigDecimal& left, const BigDecimal& right);
    /// Exact difference; the scale is the larger of the two.
    static BigDecimal Subtract(const BigDecimal& left, const BigDecimal& right);
    /// Exact product; the scale is the sum of the two.
    static BigDecimal Multiply(const BigDecimal& left, const BigDecimal& right);
    /// The quotient with the fewest places that make it exact, at most 100, cut towards zero;
    /// throws DivideByZeroError for a zero divisor.
    static BigDecimal Divide(const BigDecimal& dividend, const BigDecimal& divisor);
    /// baseValue raised to exponent by repeated multiplication (a negative exponent inverts the
    /// base first with `Divide`); throws ArgumentError for zero raised to a negative power.
    static BigDecimal Pow(const BigDecimal& baseValue, const mpz_class& exponent);

    /// Sign of r1 - r2 by value.
    static int Compare(const BigDecimal& r1, const BigDecimal& r2);
    /// Sign of this - other by value.
    int CompareTo(const BigDecimal& other) const { return Compare(*this, other); }
    /// Same integer and same scale.
    bool Equals(const BigDecimal& other) const {
        return _decimalCount == other._decimalCount && _bigIntValue == other._bigIntValue;
    }

    /// Plain decimal text: optional "-", digits, "." and exactly `GetDecimalCount()` decimals.
    std::string ToString() const { return ToString(std::string::npos); }
    /// The first `limit` characters of `ToString()`.
    std::string ToString(std::size_t limit) const;
    /// The first 32 characters of the text read as a float (the whole part is always read).
    float ToFloat() const;
    /// The nearest double (ties to even); infinity when too large, a signed zero when too small.
    explicit operator double() const;
    /// The nearest double, narrowed.
    explicit operator float() const { return static_cast<float>(static_cast<double>(*this)); }
    /// The 96-bit decimal of this value; throws OverflowError when it is too large for one.
    explicit operator Decimal96() const;

    friend BigDecimal operator+(const BigDecimal& a, const BigDecimal& b) { return Add(a, b); }
    friend BigDecimal operator-(const BigDecimal& a, const BigDecimal& b) { return Subtract(a, b); }
    friend BigDecimal operator*(const BigDecimal& a, const BigDecimal& b) { return Multiply(a, b); }
    friend BigDecimal operator/(const BigDecimal& a, const BigDecimal& b) { return Divide(a, b); }
    friend BigDecimal operator-(const BigDecimal& a) { return Negate(a); }
    friend BigDecimal operator+(const BigDecimal& a) { return a; }
    friend bool operator==(const BigDecimal& a, const BigDecimal& b) { return a.Equals(b); }
    friend bool operator<(const BigDecimal& a, const BigDecimal& b) { return Compare(a, b) < 0; }
    friend bool operator>(const BigDecimal& a, const BigDecimal& b) { return Compare(a, b) > 0; }
    friend bool operator<=(const BigDecimal& a, const BigDecimal& b) { return Compare(a, b) <= 0; }
    friend bool operator>=(const BigDecimal& a, const BigDecimal& b) { return Compare(a, b) >= 0; }

    /// Plus `One`.
    BigDecimal& operator++() { return *this = *this + One; }
    /// Minus `One`.
    BigDecimal& operator--() { return *this = *this - One; }
    BigDecimal operator++(int) {
        BigDecimal old = *this;
        ++*this;
        return old;
    }
    BigDecimal operator--(int) {
        BigDecimal old = *this;
        --*this;
        return old;
    }

private:
    friend class BigNumber;

    template <std::integral T> static mpz_class ToMpz(T value) {
        static_assert(sizeof(T) <= sizeof(long), "long holds every fixed-width integer here");
        if constexpr (std::is_signed_v<T>) {
            return mpz_class(static_cast<long>(value));
        } else {
            return mpz_class(static_cast<unsigned long>(value));
        }
    }

    /// left ± right, each scale first raised by its extra places (the integer unchanged, so the
    /// value divided by 10^extra), then aligned as in `Add`.
    static BigDecimal AddAligned(const BigDecimal& left, long long leftExtraPlaces, const BigDecimal& right,
                                 long long rightExtraPlaces, bool subtract);
    /// `Divide` in machine words, when both values cross-multiplied by the other's scale fit one;
    /// none otherwise.
    static std::optional<BigDecimal> DivideSmall(const BigDecimal& dividend, const BigDecimal& divisor);
    /// This value divided by 10^power, with the quotient rule of `Divide`.
    BigDecimal DivideByPowerOfTen(int power) const;
    /// Compares |this| with 10^power by value (power >= 0).
    int CompareAbsToPowerOfTen(int power) const;

    mpz_class _bigIntValue;
    std::int32_t _decimalCount = 0;
};

inline const BigDecimal BigDecimal::Zero{};
inline const BigDecimal BigDecimal::One{1};
inline const BigDecimal BigDecimal::MinusOne{-1};

} // namespace game
