#pragma once

#include "kit/BigDecimal.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

/// A score-sized number: a `BigDecimal` mantissa times 1000^digits, printed as the mantissa's
/// first characters and a suffix ("1.5K", "12.3M", "2aa"). Values are immutable except through
/// `SetDigits` and `SetNumber`; every constructor and result is normalised: a non-zero value
/// has 1 <= |mantissa| < 1000 with digits >= 0, or digits == 0 when it is below 1.
class BigNumber {
public:
    /// Suffix of each exponent group: "", "K", "M", "B", "T", "a".."z", "aa".."zz".
    static constexpr std::array<std::string_view, 57> NOTATIONS = {
        "",   "K",  "M",  "B",  "T",  "a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j",
        "k",  "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "v",  "w",  "x",  "y",
        "z",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk", "ll", "mm", "nn",
        "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};

    /// Longest text the text constructor reads (sign, digits, point and suffix); longer texts fail with
    /// FormatError, so a table cell or a save of a million digits is refused at once.
    static constexpr std::size_t MaxTextLength = 1000;
    /// Largest exponent group, either way, a table cell may give in "mantissa#group" form: sums across
    /// groups cost three decimal places per group between the terms.
    static constexpr int MaxReadGroup = 1000;

    static const BigNumber Zero;
    static const BigNumber One;
    static const BigNumber MinusOne;

    /// Zero in group 0.
    BigNumber() = default;
    /// The exact value of n times 1000^d; throws ArgumentError for NaN and infinities.
    BigNumber(double n, int d);
    /// Reads a mantissa and an optional suffix ("1.5K"); throws FormatError for a malformed
    /// mantissa or a text longer than `MaxTextLength`. A suffix that is not in `NOTATIONS` counts as group
    /// -1.
    explicit BigNumber(const std::string& raw);
    /// Same as the text constructor.
    static BigNumber Parse(const std::string& raw) { return BigNumber(raw); }

    /// The mantissa.
    const BigDecimal& Number() const { return number; }
    /// The exponent group: the value is Number() × 1000^Digits().
    int Digits() const { return digits; }
    /// Replaces the group, then normalises.
    void SetDigits(int d);
    /// Replaces the mantissa with the exact value of n, then normalises.
    void SetNumber(double n);
    /// A copy with the same mantissa and group.
    BigNumber Clone() const { return *this; }
    /// Brings the value into normal form; a zero mantissa keeps its group.
    void Normalize();

    /// Sum; the smaller group's term is scaled into the larger group exactly.
    BigNumber Plus(const BigNumber& opr) const;
    /// Difference, scaled like `Plus`.
    BigNumber Minus(const BigNumber& opr) const;
    /// Product of the mantissas in the sum of the groups.
    BigNumber Multiply(const BigNumber& opr) const;
    /// Quotient of the mantissas (cut after 100 places) in the difference of the groups;
    /// throws DivideByZeroError for a zero divisor.
    BigNumber Divide(const BigNumber& opr) const;
    /// Mantissa times the exact value of d, same group.
    BigNumber Multiply(double d) const;
    /// Mantissa divided by the exact value of d, same group; throws DivideByZeroError for 0.
    BigNumber Divide(double d) const;

    /// a + b.
    static BigNumber Sum(const BigNumber& a, const BigNumber& b) { return a.Plus(b); }
    /// a - b.
    static BigNumber Difference(const BigNumber& a, const BigNumber& b) { return a.Minus(b); }
    /// a × b.
    static BigNumber Product(const BigNumber& a, const BigNumber& b) { return a.Multiply(b); }
    /// a ÷ b.
    static BigNumber Quotient(const BigNumber& a, const BigNumber& b) { return a.Divide(b); }

    /// Mantissa above zero.
    bool IsPositive() const { return number.Sign() > 0; }
    /// Mantissa below zero.
    bool IsNegative() const { return number.Sign() < 0; }
    /// Mantissa zero by value, whatever its scale and group.
    bool IsZero() const { return number.Sign() == 0; }

    /// -1, 0 or 1 by value.
    int CompareTo(const BigNumber& other) const;
    /// Same group and mantissas with the same integer and scale (1.5 and 1.50 differ).
    bool Equals(const BigNumber& opr) const { return digits == opr.digits && number.Equals(opr.number); }

    /// Mantissa × 1000^digits as one decimal.
    BigDecimal ToDecimal() const;
    /// A copy whose mantissa is cut to its whole part when the group is 0 or below.
    BigNumber Round() const;

    /// `ToString(5)`.
    std::string ToString() const { return ToString(5); }
    /// The mantissa's first n characters (a trailing "." dropped) and the group's suffix; a group
    /// outside the table prints as "e" and the power of ten ("1.5e171").
    std::string ToString(int n) const;

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b) { return a.Plus(b); }
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b) { return a.Minus(b); }
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b) { return a.Multiply(b); }
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b) { return a.Divide(b); }
    friend BigNumber operator+(const BigNumber& a, double d) { return a.Plus(BigNumber(d, 0)); }
    friend BigNumber operator-(const BigNumber& a, double d) { return a.Minus(BigNumber(d, 0)); }
    friend BigNumber operator*(const BigNumber& a, double d) { return a.Multiply(d); }
    friend BigNumber operator/(const BigNumber& a, double d) { return a.Divide(d); }
    friend bool operator==(const BigNumber& a, const BigNumber& b) { return a.Equals(b); }
    friend bool operator<(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) < 0; }
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) > 0; }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>=(const BigNumber& a, const BigNumber& b) { return a.CompareTo(b) >= 0; }

    /// Plus `One`.
    BigNumber& operator++() { return *this = Plus(One); }
    /// Minus `One`.
    BigNumber& operator--() { return *this = Minus(One); }
    BigNumber operator++(int) {
        BigNumber old = *this;
        ++*this;
        return old;
    }
    BigNumber operator--(int) {
        BigNumber old = *this;
        --*this;
        return old;
    }

private:
    /// (number, digits), then normalised.
    BigNumber(BigDecimal number, long long digits);

    /// Plus (sign 1) or Minus (sign -1).
    BigNumber Combine(const BigNumber& opr, int sign) const;

    BigDecimal number;
    int digits = 0;
};

inline const BigNumber BigNumber::Zero{};
inline const BigNumber BigNumber::One{1.0, 0};
inline const BigNumber BigNumber::MinusOne{-1.0, 0};

} // namespace game
