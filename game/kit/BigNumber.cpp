/*
 * Does arithmetic, ordering and text for numbers kept as a decimal mantissa times 1000 to the
 * power of a group count. Constructors and setters end in Normalize, which brings a nonzero
 * mantissa to at least 1 and below 1000 in size, except that values below 1 stay as fractions in
 * group 0. Arithmetic hands its raw mantissa and group to a constructor, so results come out in
 * that form too. CompareTo relies on it to decide by group before looking at mantissas.
 */
#include "kit/BigNumber.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <climits>

namespace game {
namespace {

constexpr int GroupPlaces = 3;

// Callers add or subtract groups in long long, so an out-of-range result arrives here intact
// instead of overflowing int first.
int CheckedDigits(long long digits) {
    if (digits > INT_MAX || digits < INT_MIN) {
        throw engine::OverflowError("The exponent group of the number is out of range.");
    }
    return static_cast<int>(digits);
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// Index of the suffix in the table (exact, case-sensitive), or -1.
int NotationIndex(std::string_view suffix) {
    const auto& table = BigNumber::NOTATIONS;
    const auto found = std::find(table.begin(), table.end(), suffix);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

} // namespace

BigNumber::BigNumber(double n, int d) : number(n), digits(d) {
    Normalize();
}

// The parameters hide the members of the same name, but Normalize works on the members.
BigNumber::BigNumber(BigDecimal number, long long digits)
    : number(std::move(number)), digits(CheckedDigits(digits)) {
    Normalize();
}

BigNumber::BigNumber(const std::string& raw) {
    if (raw.size() > MaxTextLength) {
        throw engine::FormatError("A number text of " + std::to_string(raw.size()) +
                                  " characters is too long; at most " + std::to_string(MaxTextLength) +
                                  " are read.");
    }
    // Splits off the trailing letters as the suffix. A text of letters only leaves an empty
    // mantissa, which Parse rejects with FormatError.
    std::size_t mantissaLength = raw.size();
    while (mantissaLength > 0 && IsAsciiLetter(raw[mantissaLength - 1])) {
        --mantissaLength;
    }
    if (mantissaLength == raw.size()) {
        number = BigDecimal::Parse(raw);
    } else {
        number = BigDecimal::Parse(raw.substr(0, mantissaLength));
        digits = NotationIndex(std::string_view(raw).substr(mantissaLength));
    }
    Normalize();
}

// Keeps the mantissa and so changes the value: 0.5 moved from group 0 to group 2 becomes 500.0 in
// group 1.
void BigNumber::SetDigits(int d) {
    digits = d;
    Normalize();
}

void BigNumber::SetNumber(double n) {
    number = BigDecimal(n);
    Normalize();
}

void BigNumber::Normalize() {
    if (number.Sign() == 0) {
        return;
    }
    // The tests are on |mantissa|, which covers both signs: x <= -1000 and x > -1 for negatives.
    while (number.CompareAbsToPowerOfTen(GroupPlaces) >= 0) {
        number = number.DivideByPowerOfTen(GroupPlaces);
        digits = CheckedDigits(static_cast<long long>(digits) + 1);
    }
    while (number.CompareAbsToPowerOfTen(0) < 0) {
        // Multiplying by 1000 keeps the scale: 0.5 becomes 500.0.
        number._bigIntValue *= 1000;
        digits = CheckedDigits(static_cast<long long>(digits) - 1);
    }
    // Undoes the loop above for small values: 0.5 in group 0 has just become 500.0 in group -1 and
    // returns to 0.5 in group 0. Places past the division limit are cut, so a tiny value can end
    // as zero.
    while (digits < 0) {
        number = number.DivideByPowerOfTen(GroupPlaces);
        ++digits;
        if (number.Sign() == 0) {
            // Once cut to zero, every further division gives (0, 0) again.
            digits = 0;
        }
    }
}

// For example, 2 in group 2 plus 500 in group 1 has delta 1: 500 becomes 0.500 and the sum is
// 2.500 in group 2. This number stays the left operand in both branches, so a difference keeps its
// sign.
BigNumber BigNumber::Combine(const BigNumber& opr, int sign) const {
    // The term in the smaller group is scaled down into the larger one: × 1000^-delta is exact
    // as three more decimal places per group.
    const long long delta = static_cast<long long>(digits) - opr.digits;
    const bool subtract = sign < 0;
    if (delta >= 0) {
        return BigNumber(BigDecimal::AddAligned(number, 0, opr.number, GroupPlaces * delta, subtract),
                         digits);
    }
    return BigNumber(BigDecimal::AddAligned(number, GroupPlaces * -delta, opr.number, 0, subtract),
                     opr.digits);
}

BigNumber BigNumber::Plus(const BigNumber& opr) const {
    return Combine(opr, 1);
}

BigNumber BigNumber::Minus(const BigNumber& opr) const {
    return Combine(opr, -1);
}

BigNumber BigNumber::Multiply(const BigNumber& opr) const {
    return BigNumber(number * opr.number, static_cast<long long>(digits) + opr.digits);
}

BigNumber BigNumber::Divide(const BigNumber& opr) const {
    return BigNumber(number / opr.number, static_cast<long long>(digits) - opr.digits);
}

BigNumber BigNumber::Multiply(double d) const {
    return BigNumber(number * BigDecimal(d), digits);
}

BigNumber BigNumber::Divide(double d) const {
    return BigNumber(number / BigDecimal(d), digits);
}

int BigNumber::CompareTo(const BigNumber& other) const {
    if (IsPositive()) {
        if (!other.IsPositive()) {
            return 1;
        }
        // With normalised mantissas, a positive number in a higher group is always the larger: 1
        // in group 1 is 1000, above 999 in group 0.
        if (digits != other.digits) {
            return digits < other.digits ? -1 : 1;
        }
        return BigDecimal::Compare(number, other.number);
    }
    if (IsZero()) {
        return other.IsPositive() ? -1 : (other.IsZero() ? 0 : 1);
    }
    if (!other.IsNegative()) {
        return -1;
    }
    if (digits != other.digits) {
        // Among negatives the fewer groups is the one closer to zero.
        return digits < other.digits ? 1 : -1;
    }
    return BigDecimal::Compare(number, other.number);
}

BigDecimal BigNumber::ToDecimal() const {
    return number * BigDecimal::Pow(BigDecimal(1000), mpz_class(digits));
}

// Cuts towards zero, so -12.7 becomes -12; above group 0 the mantissa keeps its decimals.
BigNumber BigNumber::Round() const {
    if (digits > 0) {
        return *this;
    }
    return BigNumber(BigDecimal(number.GetWholePart()), digits);
}

// The limit n counts the mantissa's sign and point but not the suffix, and cuts without rounding:
// 123.45 with n = 4 gives "123.", then "123".
std::string BigNumber::ToString(int n) const {
    if (n < 0) {
        throw engine::ArgumentOutOfRangeError("Length cannot be less than zero.", "n");
    }
    std::string text = number.ToString(static_cast<std::size_t>(n));
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    if (digits >= 0 && digits < static_cast<int>(NOTATIONS.size())) {
        text += NOTATIONS[static_cast<std::size_t>(digits)];
    } else {
        text += 'e';
        text += std::to_string(static_cast<long long>(digits) * GroupPlaces);
    }
    return text;
}

} // namespace game
