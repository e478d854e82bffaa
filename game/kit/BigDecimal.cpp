/*
 * Keeps an exact decimal as a GMP integer with a count of decimal places: 12.50 is 1250 with 2
 * places. Addition and comparison bring both operands to the larger scale, and multiplication adds
 * the scales. Division finds the fewest places that give an exact quotient, or cuts towards zero
 * at `MaxDivisionScale`; it tries machine words first and falls back to GMP. Equal values may
 * carry different scales, so they must be compared with `Compare`, not field by field. Conversions
 * to text, float, double and `Decimal96` each apply their own limit to the digits.
 */
#include "kit/BigDecimal.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

namespace game {
namespace {

// Powers of ten below this are kept, so the common scales of mantissas never allocate one.
constexpr unsigned long CachedPowers = 400;

// Built on first use, each entry from the one before it. The table is never changed afterwards, so
// references into it stay valid.
const std::vector<mpz_class>& PowersOfTen() {
    static const std::vector<mpz_class> powers = [] {
        std::vector<mpz_class> p(CachedPowers);
        p[0] = 1;
        for (unsigned long i = 1; i < CachedPowers; ++i) {
            p[i] = p[i - 1] * 10;
        }
        return p;
    }();
    return powers;
}

// Two machine words: the product of any two words.
using WideWord = unsigned __int128;

// 10^0 to 10^19, every power of ten a machine word holds.
constexpr int WordPowers = 20;
constexpr std::array<std::uint64_t, WordPowers> PowersOfTenWord = [] {
    std::array<std::uint64_t, WordPowers> p{};
    p[0] = 1;
    for (int i = 1; i < WordPowers; ++i) {
        p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i) - 1] * 10;
    }
    return p;
}();

/// 10^n, from the cache or computed into `scratch`.
const mpz_class& PowerOfTen(unsigned long n, mpz_class& scratch) {
    // The result refers either to the cache or to `scratch`, so the caller must keep `scratch`
    // alive and untouched while using it.
    if (n < CachedPowers) {
        return PowersOfTen()[n];
    }
    mpz_ui_pow_ui(scratch.get_mpz_t(), 10, n);
    return scratch;
}

/// out = in × 10^n; out may be in.
void MultiplyByPowerOfTen(mpz_class& out, const mpz_class& in, unsigned long n) {
    if (n == 0) {
        out = in;
        return;
    }
    mpz_class scratch;
    // GMP allows the result to overlap an operand, which is what lets `out` and `in` be the same
    // number.
    mpz_mul(out.get_mpz_t(), in.get_mpz_t(), PowerOfTen(n, scratch).get_mpz_t());
}

int CheckedScale(long long scale) {
    // Callers compute the scale in `long long`, so a sum or product of two large scales arrives
    // here unwrapped.
    if (scale > INT_MAX) {
        throw engine::OverflowError("The decimal scale is too large.");
    }
    return static_cast<int>(scale);
}

bool IsWhiteSpace(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[noreturn]] void ThrowParseError() {
    throw engine::FormatError("The value could not be parsed.");
}

const mpz_class& DecimalMaxValue() {
    // 2^96 - 1, the largest magnitude three 32-bit words can hold.
    static const mpz_class max = (mpz_class(1) << 96) - 1;
    return max;
}

Decimal96 MakeDecimal(const mpz_class& magnitude, bool isNegative, int scale) {
    // Three 32-bit words, lowest first, whatever the size of the library's limbs.
    std::uint32_t words[3] = {};
    std::size_t count = 0;
    // Only the words in use are written, and none for zero, so the array must start zeroed. The
    // sign is ignored. The magnitude must not exceed 96 bits, or the export would run past the
    // array.
    mpz_export(words, &count, -1, sizeof(std::uint32_t), 0, 0, magnitude.get_mpz_t());
    return Decimal96(words[0], words[1], words[2], isNegative, scale);
}

} // namespace

BigDecimal::BigDecimal(mpz_class value, int decimals)
    : _bigIntValue(std::move(value)), _decimalCount(decimals) {
    // Places are later cast to `unsigned long` as an exponent, where a negative count would become
    // a huge one.
    if (decimals < 0) {
        throw engine::ArgumentOutOfRangeError("Decimal places must not be negative.", "decimals");
    }
}

BigDecimal::BigDecimal(double value) {
    if (std::isnan(value)) {
        throw engine::ArgumentError("Argument is not a number", "value");
    }
    if (std::isinf(value)) {
        throw engine::ArgumentError("Argument is infinity", "value");
    }
    // Takes in negative zero too, and keeps a zero mantissa away from the shift below:
    // `countr_zero` would give 64, which is too wide for the word.
    if (value == 0.0) {
        return;
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    // The exponent of the lowest bit in a subnormal number, which has no implied leading one. The
    // branch below adds that bit for normal numbers and takes their own exponent.
    int power = -1074;
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        power = biasedExponent - 1075;
    }
    // An odd mantissa over 2^k has exactly k decimal places: m / 2^k = m × 5^k / 10^k.
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    power += zeros;
    _bigIntValue = static_cast<unsigned long>(mantissa);
    mpz_ptr integer = _bigIntValue.get_mpz_t();
    if (power > 0) {
        mpz_mul_2exp(integer, integer, static_cast<unsigned long>(power));
    } else if (power < 0) {
        // For 0.75 the odd mantissa is 3 and the power -2, so the integer is 3 × 5^2 = 75 with 2
        // places.
        const int places = -power;
        mpz_class five;
        mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(std::min(places, MaxDivisionScale)));
        mpz_mul(integer, integer, five.get_mpz_t());
        // Beyond the limit the value times 10^100 is m × 5^100 / 2^(k - 100), so the remaining
        // twos are divided out and the rest is cut off. A tiny value can become 0 here.
        if (places > MaxDivisionScale) {
            mpz_tdiv_q_2exp(integer, integer, static_cast<unsigned long>(places - MaxDivisionScale));
        }
        _decimalCount = std::min(places, MaxDivisionScale);
    }
    if (negative) {
        mpz_neg(integer, integer);
    }
}

BigDecimal::BigDecimal(const Decimal96& value) {
    const std::uint32_t flags = value.Flags();
    if ((flags & ~(Decimal96::ScaleMask | Decimal96::SignMask)) != 0 || value.Scale() > DecimalMaxScale) {
        throw engine::ArgumentError("invalid Decimal", "value");
    }
    // Returns before the scale is copied, so 0.00 does not keep its two places.
    if (value.IsZero()) {
        return;
    }
    mpz_ptr integer = _bigIntValue.get_mpz_t();
    // Joins the three words from the top: hi × 2^64 + mid × 2^32 + lo.
    mpz_set_ui(integer, value.Hi());
    mpz_mul_2exp(integer, integer, 32);
    mpz_add_ui(integer, integer, value.Mid());
    mpz_mul_2exp(integer, integer, 32);
    mpz_add_ui(integer, integer, value.Lo());
    if (value.IsNegative()) {
        mpz_neg(integer, integer);
    }
    _decimalCount = value.Scale();
}

BigDecimal BigDecimal::Parse(const std::string& value) {
    std::size_t begin = 0;
    std::size_t end = value.size();
    while (begin < end && IsWhiteSpace(value[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(value[end - 1])) {
        --end;
    }
    // Collects sign and digits without the point, whose position survives only as `scale`: "
    // -12.50 " becomes "-1250" with scale 2.
    std::string digits;
    digits.reserve(end - begin);
    if (begin < end && (value[begin] == '-' || value[begin] == '+')) {
        // A plus sign is dropped because GMP's `set_str` accepts only a minus.
        if (value[begin] == '-') {
            digits.push_back('-');
        }
        ++begin;
    }
    bool seenPoint = false;
    bool seenDigit = false;
    int scale = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = value[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            seenDigit = true;
            scale += seenPoint ? 1 : 0;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            // Reached by a second point, an exponent, a group separator or a space between digits.
            ThrowParseError();
        }
    }
    // Refuses empty and blank text, a lone sign and a lone point, while ".5" and "5." pass.
    if (!seenDigit) {
        ThrowParseError();
    }
    BigDecimal result;
    result._bigIntValue.set_str(digits, 10);
    result._decimalCount = scale;
    return result;
}

mpz_class BigDecimal::GetWholePart() const {
    mpz_class scratch;
    mpz_class whole;
    // Cuts towards zero, so -1.75 gives -1 and not -2.
    mpz_tdiv_q(whole.get_mpz_t(), _bigIntValue.get_mpz_t(),
               PowerOfTen(static_cast<unsigned long>(_decimalCount), scratch).get_mpz_t());
    return whole;
}

BigDecimal BigDecimal::GetDecimals() const {
    // The rest keeps the sign and scale of the value: -1.75 - (-1) = -0.75.
    return Subtract(*this, BigDecimal(GetWholePart()));
}

BigDecimal BigDecimal::Abs(const BigDecimal& bd) {
    return bd.Sign() < 0 ? Negate(bd) : bd;
}

BigDecimal BigDecimal::Negate(const BigDecimal& bd) {
    BigDecimal result;
    mpz_neg(result._bigIntValue.get_mpz_t(), bd._bigIntValue.get_mpz_t());
    result._decimalCount = bd._decimalCount;
    return result;
}

BigDecimal BigDecimal::Add(const BigDecimal& left, const BigDecimal& right) {
    return AddAligned(left, 0, right, 0, false);
}

BigDecimal BigDecimal::Subtract(const BigDecimal& left, const BigDecimal& right) {
    return AddAligned(left, 0, right, 0, true);
}

BigDecimal BigDecimal::AddAligned(const BigDecimal& left, long long leftExtraPlaces, const BigDecimal& right,
                                  long long rightExtraPlaces, bool subtract) {
    // Extra places divide an operand by a power of ten without building a new value: 5 with 3
    // extra places counts as 0.005.
    const long long leftScale = left._decimalCount + leftExtraPlaces;
    const long long rightScale = right._decimalCount + rightExtraPlaces;
    const auto combine = subtract ? mpz_sub : mpz_add;
    BigDecimal result;
    mpz_ptr integer = result._bigIntValue.get_mpz_t();
    if (leftScale == rightScale) {
        combine(integer, left._bigIntValue.get_mpz_t(), right._bigIntValue.get_mpz_t());
    } else if (leftScale < rightScale) {
        // Only the operand with fewer places is scaled up, so nothing is lost: 1.5 + 0.25 becomes
        // 150 + 25 = 175 with 2 places.
        MultiplyByPowerOfTen(result._bigIntValue, left._bigIntValue,
                             static_cast<unsigned long>(rightScale - leftScale));
        combine(integer, integer, right._bigIntValue.get_mpz_t());
    } else {
        MultiplyByPowerOfTen(result._bigIntValue, right._bigIntValue,
                             static_cast<unsigned long>(leftScale - rightScale));
        // The operands keep their left and right order in each branch because `combine` may be a
        // subtraction.
        combine(integer, left._bigIntValue.get_mpz_t(), integer);
    }
    result._decimalCount = CheckedScale(std::max(leftScale, rightScale));
    return result;
}

BigDecimal BigDecimal::Multiply(const BigDecimal& left, const BigDecimal& right) {
    BigDecimal result;
    mpz_mul(result._bigIntValue.get_mpz_t(), left._bigIntValue.get_mpz_t(), right._bigIntValue.get_mpz_t());
    // The integers multiply and the places add up: 1.5 × 0.25 is 15 × 25 = 375 with 3 places, or
    // 0.375.
    result._decimalCount = CheckedScale(static_cast<long long>(left._decimalCount) +
                                        static_cast<long long>(right._decimalCount));
    return result;
}

BigDecimal BigDecimal::Divide(const BigDecimal& dividend, const BigDecimal& divisor) {
    // Tested before the dividend, so zero divided by zero fails as well.
    if (divisor.Sign() == 0) {
        throw engine::DivideByZeroError();
    }
    if (dividend.Sign() == 0) {
        return Zero;
    }
    // The quotient depends only on the two values: it has the fewest places p (at most 100)
    // that make quotient × 10^p whole, and is cut towards zero at the 100th place otherwise.
    // With value = numerator / denominator in lowest terms, p is the larger power of 2 and 5 in
    // the denominator, when it holds no other factor.
    if (std::optional<BigDecimal> quotient = DivideSmall(dividend, divisor)) {
        return std::move(*quotient);
    }
    mpz_class numerator;
    mpz_class denominator;
    // Moves both scales into whole numbers: (a / 10^s) / (b / 10^t) = (a × 10^t) / (b × 10^s).
    MultiplyByPowerOfTen(numerator, dividend._bigIntValue, static_cast<unsigned long>(divisor._decimalCount));
    MultiplyByPowerOfTen(denominator, divisor._bigIntValue,
                         static_cast<unsigned long>(dividend._decimalCount));

    mpz_class reduced;
    // `reduced` first holds the common divisor and on the next line becomes the denominator in
    // lowest terms. Its sign is dropped because the factor counts and the test against 1 need a
    // positive number.
    mpz_gcd(reduced.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    mpz_divexact(reduced.get_mpz_t(), denominator.get_mpz_t(), reduced.get_mpz_t());
    mpz_abs(reduced.get_mpz_t(), reduced.get_mpz_t());
    const mp_bitcnt_t twos = mpz_scan1(reduced.get_mpz_t(), 0);
    mpz_tdiv_q_2exp(reduced.get_mpz_t(), reduced.get_mpz_t(), twos);
    mpz_class five = 5;
    const mp_bitcnt_t fives = mpz_remove(reduced.get_mpz_t(), reduced.get_mpz_t(), five.get_mpz_t());
    const mp_bitcnt_t exactPlaces = std::max(twos, fives);
    // For 1 / 8 the denominator is 2^3, which gives 3 places and 1000 / 8 = 125, or 0.125. For 1 /
    // 3 a factor of 3 is left over, so all 100 places are used.
    const int places = (reduced == 1 && exactPlaces <= static_cast<mp_bitcnt_t>(MaxDivisionScale))
                           ? static_cast<int>(exactPlaces)
                           : MaxDivisionScale;

    BigDecimal result;
    MultiplyByPowerOfTen(numerator, numerator, static_cast<unsigned long>(places));
    // The unreduced pair gives the same quotient as the reduced one, and both signs are still in
    // it. The division cuts towards zero.
    mpz_tdiv_q(result._bigIntValue.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    result._decimalCount = places;
    return result;
}

std::optional<BigDecimal> BigDecimal::DivideSmall(const BigDecimal& dividend, const BigDecimal& divisor) {
    mpz_srcptr a = dividend._bigIntValue.get_mpz_t();
    mpz_srcptr b = divisor._bigIntValue.get_mpz_t();
    // Cross-multiplied by the other's scale, both terms must fit a machine word.
    if (mpz_size(a) > 1 || mpz_size(b) > 1 || dividend._decimalCount >= WordPowers ||
        divisor._decimalCount >= WordPowers) {
        // An empty result is no failure: it sends `Divide` on to the general path.
        return std::nullopt;
    }
    // `mpz_getlimbn` gives the magnitude only, so this whole path works without signs and the sign
    // is set at the end.
    const WideWord wideNumerator =
        static_cast<WideWord>(mpz_getlimbn(a, 0)) * PowersOfTenWord[divisor._decimalCount];
    const WideWord wideDenominator =
        static_cast<WideWord>(mpz_getlimbn(b, 0)) * PowersOfTenWord[dividend._decimalCount];
    if ((wideNumerator >> 64) != 0 || (wideDenominator >> 64) != 0) {
        return std::nullopt;
    }
    // Neither term can be zero, because `Divide` has already dealt with zero operands. A zero
    // denominator would keep the loop over the fives from ending.
    const std::uint64_t common =
        std::gcd(static_cast<std::uint64_t>(wideNumerator), static_cast<std::uint64_t>(wideDenominator));
    const std::uint64_t numerator = static_cast<std::uint64_t>(wideNumerator) / common;
    std::uint64_t denominator = static_cast<std::uint64_t>(wideDenominator) / common;
    // Places: the larger power of 2 and 5 in the reduced denominator, when it holds no other factor.
    std::uint64_t rest = denominator;
    const int twos = std::countr_zero(rest);
    rest >>= twos;
    int fives = 0;
    // For 1 / 40 there are three twos and one five, so 3 places: 1000 / 40 = 25, or 0.025.
    while (rest % 5 == 0) {
        rest /= 5;
        ++fives;
    }
    // A word's denominator holds at most 63 twos, so an exact quotient always fits the 100 places.
    const int places = rest == 1 ? std::max(twos, fives) : MaxDivisionScale;

    BigDecimal result;
    mpz_ptr integer = result._bigIntValue.get_mpz_t();
    if (places < WordPowers) {
        // Below 20 places the power fits one word, so its product with the numerator fits the
        // two-word type.
        const WideWord scaled = static_cast<WideWord>(numerator) * PowersOfTenWord[places];
        const WideWord quotient = scaled / denominator;
        // The quotient can need more than 64 bits, so it is loaded as a high half, shifted up,
        // plus a low half.
        mpz_set_ui(integer, static_cast<unsigned long>(quotient >> 64));
        if ((quotient >> 64) != 0) {
            mpz_mul_2exp(integer, integer, 64);
        }
        mpz_add_ui(integer, integer, static_cast<unsigned long>(quotient));
    } else {
        mpz_class scratch;
        // From 20 places on the product could outgrow two words, so GMP takes over.
        mpz_mul_ui(integer, PowerOfTen(static_cast<unsigned long>(places), scratch).get_mpz_t(), numerator);
        mpz_tdiv_q_ui(integer, integer, denominator);
    }
    if (mpz_sgn(a) != mpz_sgn(b)) {
        mpz_neg(integer, integer);
    }
    result._decimalCount = places;
    return result;
}

BigDecimal BigDecimal::DivideByPowerOfTen(int power) const {
    if (Sign() == 0) {
        return Zero;
    }
    // Dividing by 10^power leaves the digits alone and only adds places; the sum is made in `long
    // long` so that it cannot wrap.
    const long long places = static_cast<long long>(_decimalCount) + power;
    BigDecimal result = *this;
    mpz_ptr integer = result._bigIntValue.get_mpz_t();
    long long trimmed = 0;
    // Drops trailing zeros, but never more than there are places. 1.50 divided by 10 starts as 150
    // with 3 places and ends as 15 with 2, or 0.15.
    while (trimmed < places && mpz_divisible_ui_p(integer, 10) != 0) {
        mpz_divexact_ui(integer, integer, 10);
        ++trimmed;
    }
    const long long exactPlaces = places - trimmed;
    if (exactPlaces <= MaxDivisionScale) {
        result._decimalCount = static_cast<int>(exactPlaces);
        return result;
    }
    mpz_class scratch;
    // What still exceeds the limit is cut off towards zero, digit by digit from the right.
    mpz_tdiv_q(integer, integer,
               PowerOfTen(static_cast<unsigned long>(exactPlaces - MaxDivisionScale), scratch).get_mpz_t());
    result._decimalCount = MaxDivisionScale;
    return result;
}

int BigDecimal::CompareAbsToPowerOfTen(int power) const {
    // Comparing the value with 10^power is the same as comparing its integer with 10^(places +
    // power): 12.5 against 10 becomes 125 against 100. The sum must not be negative, since it is
    // used as an unsigned exponent below.
    const long long exponent = static_cast<long long>(_decimalCount) + power;
    if (exponent <= 19 && mpz_size(_bigIntValue.get_mpz_t()) <= 1) {
        // Both fit in a machine word.
        std::uint64_t bound = 1;
        for (long long i = 0; i < exponent; ++i) {
            bound *= 10;
        }
        const std::uint64_t magnitude = mpz_getlimbn(_bigIntValue.get_mpz_t(), 0);
        return (magnitude > bound) - (magnitude < bound);
    }
    mpz_class scratch;
    const int c = mpz_cmpabs(_bigIntValue.get_mpz_t(),
                             PowerOfTen(static_cast<unsigned long>(exponent), scratch).get_mpz_t());
    return (c > 0) - (c < 0);
}

BigDecimal BigDecimal::Pow(const BigDecimal& baseValue, const mpz_class& exponent) {
    // Comes first, so zero to the power of zero is one.
    if (exponent == 0) {
        return One;
    }
    BigDecimal base = baseValue;
    mpz_class count = exponent;
    if (exponent < 0) {
        if (baseValue.Sign() == 0) {
            throw engine::ArgumentError("cannot raise zero to a negative power", "baseValue");
        }
        // The reciprocal is taken before the power, so one that does not terminate, such as 1 / 3,
        // is already cut at 100 places when it is raised.
        base = Divide(One, baseValue);
        count = -count;
    }
    if (count > INT_MAX) {
        throw engine::ArgumentOutOfRangeError("The exponent is too large.", "exponent");
    }
    // Repeated multiplication of an exact value is the plain power of its integer.
    const unsigned long times = count.get_ui();
    BigDecimal result;
    // The integer is raised and the places are multiplied: 1.5^3 is 15^3 = 3375 with 3 places, or
    // 3.375.
    mpz_pow_ui(result._bigIntValue.get_mpz_t(), base._bigIntValue.get_mpz_t(), times);
    result._decimalCount =
        CheckedScale(static_cast<long long>(base._decimalCount) * static_cast<long long>(times));
    return result;
}

int BigDecimal::Compare(const BigDecimal& r1, const BigDecimal& r2) {
    const int s1 = r1.Sign();
    const int s2 = r2.Sign();
    // Different signs settle the order without any scaling, and two zeros are equal whatever their
    // scales.
    if (s1 != s2) {
        return s1 < s2 ? -1 : 1;
    }
    if (s1 == 0) {
        return 0;
    }
    int c = 0;
    if (r1._decimalCount == r2._decimalCount) {
        c = mpz_cmp(r1._bigIntValue.get_mpz_t(), r2._bigIntValue.get_mpz_t());
    } else {
        // Kept per thread so that its memory is reused between comparisons and threads never share
        // it.
        thread_local mpz_class scaled;
        if (r1._decimalCount < r2._decimalCount) {
            // Only the side with fewer places is scaled, so 1.5 against 1.50 compares 150 with
            // 150.
            MultiplyByPowerOfTen(scaled, r1._bigIntValue,
                                 static_cast<unsigned long>(r2._decimalCount - r1._decimalCount));
            c = mpz_cmp(scaled.get_mpz_t(), r2._bigIntValue.get_mpz_t());
        } else {
            MultiplyByPowerOfTen(scaled, r2._bigIntValue,
                                 static_cast<unsigned long>(r1._decimalCount - r2._decimalCount));
            c = mpz_cmp(r1._bigIntValue.get_mpz_t(), scaled.get_mpz_t());
        }
    }
    // `mpz_cmp` promises only the sign of its result, so it is brought to -1, 0 or 1.
    return (c > 0) - (c < 0);
}

std::string BigDecimal::ToString(std::size_t limit) const {
    mpz_srcptr integer = _bigIntValue.get_mpz_t();
    const auto scale = static_cast<std::size_t>(_decimalCount);
    // Sign, the whole part (at most 20 digits), the point and the decimals.
    constexpr std::size_t ShortScale = 40;
    if (mpz_size(integer) <= 1 && scale <= ShortScale) {
        // Scores and mantissas fit one limb: printed in place, without the long path's three strings.
        char digits[20];
        const std::size_t length = static_cast<std::size_t>(
            std::to_chars(digits, digits + sizeof digits, std::uint64_t{mpz_getlimbn(integer, 0)}).ptr -
            digits);
        // The longest text is a sign, a zero, the point and 40 decimals, 43 characters in all; a
        // full 20-digit number with sign and point takes 22.
        char buffer[ShortScale + 24];
        char* out = buffer;
        if (mpz_sgn(integer) < 0) {
            *out++ = '-';
        }
        if (scale == 0) {
            out = std::copy_n(digits, length, out);
        } else if (length > scale) {
            out = std::copy_n(digits, length - scale, out);
            *out++ = *DecimalSeparator;
            out = std::copy_n(digits + (length - scale), scale, out);
        } else {
            *out++ = '0';
            *out++ = *DecimalSeparator;
            out = std::fill_n(out, scale - length, '0');
            out = std::copy_n(digits, length, out);
        }
        // `limit` cuts the finished text without rounding, and sign and point count towards it.
        return std::string(buffer, std::min(static_cast<std::size_t>(out - buffer), limit));
    }
    // mpz_sizeinbase may overstate by one; the buffer also holds the sign and the terminator.
    std::string text(mpz_sizeinbase(integer, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, integer);
    // Drops the terminator and the spare character, so the size is the true length before digits
    // are counted.
    text.resize(std::strlen(text.c_str()));
    if (_decimalCount == 0) {
        text.resize(std::min(text.size(), limit));
        return text;
    }
    const bool negative = text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    // Left-pad the digits with zeros to at least scale + 1, then put the point before the last
    // `scale` of them.
    std::string padded(digits.size() < scale + 1 ? scale + 1 - digits.size() : 0, '0');
    padded.append(digits);
    const std::size_t wholeLength = padded.size() - scale;
    std::string result;
    result.reserve(padded.size() + 2);
    if (negative) {
        result.push_back('-');
    }
    result.append(padded, 0, wholeLength);
    result.append(DecimalSeparator);
    result.append(padded, wholeLength, std::string::npos);
    result.resize(std::min(result.size(), limit));
    return result;
}

float BigDecimal::ToFloat() const {
    const std::string text = ToString();
    // The cut keeps at most 32 characters of decimals but never shortens the whole part,
    // which would read a large value as a smaller one.
    const std::size_t wholeLength = std::min(text.find('.'), text.size());
    const std::size_t length = std::max(std::min<std::size_t>(text.size(), 32), wholeLength);
    float result = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, result);
    // A cut text has at most 30 decimals after "0.", so a nonzero value cannot be too small for a
    // float; out of range here means too large.
    if (error == std::errc::result_out_of_range) {
        return Sign() < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return result;
}

BigDecimal::operator double() const {
    const int sign = Sign();
    if (sign == 0) {
        return 0.0;
    }
    // These are the powers of ten that a double holds exactly; 10^23 is no longer one of them.
    static constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    mpz_srcptr integer = _bigIntValue.get_mpz_t();
    if (_decimalCount <= 22 && mpz_sizeinbase(integer, 2) <= 53) {
        // Both operands are exact doubles, so the one division rounds correctly.
        return static_cast<double>(mpz_get_si(integer)) / ExactPowersOfTen[_decimalCount];
    }

    // q = floor(|integer| × 2^k / 10^scale) with k chosen so q has 53 or 54 bits (or so the
    // result lands on the subnormal grid), then round the rest half to even.
    mpz_class numerator = abs(_bigIntValue);
    mpz_class scratch;
    mpz_class denominator = PowerOfTen(static_cast<unsigned long>(_decimalCount), scratch);
    const long long bitDifference = static_cast<long long>(mpz_sizeinbase(numerator.get_mpz_t(), 2)) -
                                    static_cast<long long>(mpz_sizeinbase(denominator.get_mpz_t(), 2));
    // The cap of 1074 matches the smallest subnormal, 2^-1074; a larger shift would keep bits that
    // a double cannot hold.
    long long k = std::min<long long>(53 - bitDifference, 1074);
    if (k >= 0) {
        mpz_mul_2exp(numerator.get_mpz_t(), numerator.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
    } else {
        mpz_mul_2exp(denominator.get_mpz_t(), denominator.get_mpz_t(), static_cast<mp_bitcnt_t>(-k));
    }
    mpz_class quotient;
    mpz_class remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    bool roundUp = false;
    if (mpz_sizeinbase(quotient.get_mpz_t(), 2) > 53) {
        // With 54 bits the lowest one is worth exactly half a unit. It is shifted out, `k` drops
        // by one to match, and it rounds up when anything remains beyond it or the kept quotient
        // is odd.
        const bool half = mpz_odd_p(quotient.get_mpz_t()) != 0;
        mpz_tdiv_q_2exp(quotient.get_mpz_t(), quotient.get_mpz_t(), 1);
        --k;
        roundUp = half && (remainder != 0 || mpz_odd_p(quotient.get_mpz_t()) != 0);
    } else {
        // No bit was dropped here, so twice the remainder against the denominator tells whether
        // the rest is above, at or below one half.
        mpz_mul_2exp(remainder.get_mpz_t(), remainder.get_mpz_t(), 1);
        const int c = mpz_cmp(remainder.get_mpz_t(), denominator.get_mpz_t());
        roundUp = c > 0 || (c == 0 && mpz_odd_p(quotient.get_mpz_t()) != 0);
    }
    if (roundUp) {
        quotient += 1;
    }
    // quotient ≤ 2^53 converts exactly; ldexp rounds only into infinity.
    const double magnitude =
        std::ldexp(mpz_get_d(quotient.get_mpz_t()), static_cast<int>(std::min<long long>(-k, INT_MAX)));
    return sign < 0 ? -magnitude : magnitude;
}

BigDecimal::operator Decimal96() const {
    const mpz_class& max = DecimalMaxValue();
    mpz_class scratch;
    const mpz_class& q = PowerOfTen(static_cast<unsigned long>(_decimalCount), scratch);
    if (mpz_cmpabs(_bigIntValue.get_mpz_t(), max.get_mpz_t()) <= 0 && q <= max) {
        // Here the scale is at most 28, so integer ÷ 10^scale is exact: the decimal quotient is
        // the value with its trailing zero places dropped (1.50 becomes 1.5).
        if (Sign() == 0) {
            return Decimal96();
        }
        mpz_class magnitude = abs(_bigIntValue);
        int scale = _decimalCount;
        while (scale > 0 && mpz_divisible_ui_p(magnitude.get_mpz_t(), 10) != 0) {
            mpz_divexact_ui(magnitude.get_mpz_t(), magnitude.get_mpz_t(), 10);
            --scale;
        }
        return MakeDecimal(magnitude, Sign() < 0, scale);
    }
    mpz_class d;
    // Takes the value at the full 28 places, cutting what lies beyond them; a value too small for
    // those places becomes zero.
    MultiplyByPowerOfTen(d, _bigIntValue, DecimalMaxScale);
    mpz_tdiv_q(d.get_mpz_t(), d.get_mpz_t(), q.get_mpz_t());
    if (d == 0) {
        return Decimal96();
    }
    for (int scale = DecimalMaxScale; scale >= 0; --scale) {
        if (mpz_cmpabs(d.get_mpz_t(), max.get_mpz_t()) <= 0) {
            return MakeDecimal(abs(d), d < 0, scale);
        }
        // Gives up one decimal place per round until the number fits 96 bits. Ten held with 40
        // places starts as 10^29, above the limit of about 7.9 × 10^28; one round later it is
        // 10^28 with scale 27, still ten.
        mpz_tdiv_q_ui(d.get_mpz_t(), d.get_mpz_t(), 10);
    }
    // Reached when even the whole part, with every decimal dropped, needs more than 96 bits.
    throw engine::OverflowError("Value was either too large or too small for a Decimal.");
}

} // namespace game
