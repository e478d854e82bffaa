/*
 * Draws random operands, runs them through BigDecimal and compares the outcome with a second,
 * simpler calculation on GMP integers and rationals. ValueOf and ExactDouble turn both number
 * types into exact fractions, while ExpectedQuotient, ExpectedText and IsNearestDouble state the
 * rules for division, printing and conversion to double. Each test owns its generator, so the
 * tests do not disturb each other's sequence. Scales are checked along with values wherever the
 * rule fixes them.
 */
#include "kit/BigDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// BigDecimal checked against exact rational arithmetic on random operands (fixed seed).
namespace game {
namespace {

mpz_class PowerOfTen(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// The value is the unscaled integer over a power of ten, so 12.50 becomes 1250/100. GMP expects
// rationals in lowest terms for comparing and calculating, hence the reduction to 25/2.
mpq_class ValueOf(const BigDecimal& x) {
    mpq_class q(x.GetUnscaledValue(), PowerOfTen(static_cast<unsigned long>(x.GetDecimalCount())));
    q.canonicalize();
    return q;
}

// Takes the binary value without rounding. It needs a finite d, as a rational can hold neither
// infinity nor NaN.
mpq_class ExactDouble(double d) {
    mpq_class q;
    mpq_set_d(q.get_mpq_t(), d);
    return q;
}

/// The quotient rule stated directly: the fewest places j <= 100 making q × 10^j whole,
/// else q × 10^100 cut towards zero.
BigDecimal ExpectedQuotient(const mpq_class& q) {
    // Going upwards makes the first hit the smallest scale: 1/8 stops at j = 3 with 125, and zero
    // stops at once with scale 0.
    for (unsigned long j = 0; j <= 100; ++j) {
        mpq_class scaled = q * mpq_class(PowerOfTen(j));
        scaled.canonicalize();
        if (scaled.get_den() == 1) {
            return BigDecimal(scaled.get_num(), static_cast<int>(j));
        }
    }
    // The quotient does not end within 100 places, so the rest is dropped without rounding: -2/3
    // ends in 6, not 7.
    const mpq_class scaled = q * mpq_class(PowerOfTen(100));
    mpz_class cut;
    mpz_tdiv_q(cut.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    return BigDecimal(cut, 100);
}

/// Whether d is the double nearest to exact, ties to an even mantissa.
::testing::AssertionResult IsNearestDouble(const mpq_class& exact, double d) {
    // This is the midpoint between the largest double, 2^1024 - 2^971, and 2^1024. From here on
    // rounding yields infinity, the tie included, because the largest double has an odd mantissa.
    const mpq_class overflowEdge = mpq_class((mpz_class(1) << 1024) - (mpz_class(1) << 970));
    if (std::isinf(d)) {
        if ((d > 0 ? exact : -exact) >= overflowEdge) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "infinity for a finite value";
    }
    // An infinite neighbour counts as 2^1024, the next value the doubles would reach, so that the
    // distance from the largest double stays finite and comparable.
    const auto distance = [&](double candidate) {
        const mpq_class c = std::isinf(candidate) ? mpq_class(mpz_class(1) << 1024) * (candidate > 0 ? 1 : -1)
                                                  : ExactDouble(candidate);
        return mpq_class(abs(exact - c));
    };
    const mpq_class own = distance(d);
    for (const double neighbour : {std::nextafter(d, INFINITY), std::nextafter(d, -INFINITY)}) {
        const mpq_class other = distance(neighbour);
        // The lowest bit of the pattern is the lowest mantissa bit. If a neighbour is equally
        // near, d is accepted only when that bit is 0.
        if (other < own || (other == own && (std::bit_cast<std::uint64_t>(d) & 1) != 0)) {
            return ::testing::AssertionFailure() << d << " is not the nearest double";
        }
    }
    return ::testing::AssertionSuccess();
}

// Source of operands with a fixed seed. Each draw advances the one generator, so adding, removing
// or reordering draws in a test changes the operands that follow.
class RandomDecimals {
public:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    // Digits are drawn one by one, so leading zeros occur and the value may be shorter than the
    // length picked, or zero.
    mpz_class Integer(int maxDigits) {
        std::string digits(static_cast<std::size_t>(Pick(1, maxDigits)), '0');
        for (char& c : digits) {
            c = static_cast<char>('0' + Pick(0, 9));
        }
        // Base 10 has to be named: by default GMP reads a leading 0 as the mark of an octal
        // number.
        mpz_class value(digits, 10);
        // The negation is only an expression object until converted, and both branches need the
        // same type.
        return Pick(0, 1) == 0 ? value : mpz_class(-value);
    }

    BigDecimal Decimal(int maxDigits, int maxScale) {
        return BigDecimal(Integer(maxDigits), Pick(0, maxScale));
    }

    std::uint64_t Bits() { return rng(); }

private:
    std::mt19937_64 rng{0x5EEDu};
};

TEST(BigDecimalProperty, ArithmeticMatchesExactRationals) {
    RandomDecimals random;
    std::vector<BigDecimal> pool;
    for (int i = 0; i < 16; ++i) {
        pool.push_back(random.Decimal(30, 20));
    }
    for (int step = 0; step < 4000; ++step) {
        // A reference into the pool, so the write-back at the end of the step must stay behind the
        // last use of a. The pool keeps its size, which keeps the reference valid.
        const BigDecimal& a = pool[static_cast<std::size_t>(random.Pick(0, 15))];
        // One time in four b comes from the pool as well, so earlier results also meet each other,
        // and at times themselves.
        const BigDecimal b = random.Pick(0, 3) == 0 ? pool[static_cast<std::size_t>(random.Pick(0, 15))]
                                                    : random.Decimal(25, 25);
        const mpq_class va = ValueOf(a);
        const mpq_class vb = ValueOf(b);
        const int scaleA = a.GetDecimalCount();
        const int scaleB = b.GetDecimalCount();
        const std::string operands = a.ToString() + " and " + b.ToString();

        BigDecimal result;
        switch (random.Pick(0, 4)) {
        case 0:
            result = a + b;
            ASSERT_EQ(ValueOf(result), va + vb) << "sum of " << operands;
            ASSERT_EQ(result.GetDecimalCount(), std::max(scaleA, scaleB)) << operands;
            break;
        case 1:
            result = a - b;
            ASSERT_EQ(ValueOf(result), va - vb) << "difference of " << operands;
            ASSERT_EQ(result.GetDecimalCount(), std::max(scaleA, scaleB)) << operands;
            break;
        case 2:
            result = a * b;
            ASSERT_EQ(ValueOf(result), va * vb) << "product of " << operands;
            ASSERT_EQ(result.GetDecimalCount(), scaleA + scaleB) << operands;
            break;
        case 3:
            // Division by zero has its own test; here the whole step is skipped, as continue
            // belongs to the loop and not to the switch.
            if (b.Sign() == 0) {
                continue;
            }
            result = a / b;
            // Equals also compares scales, so this checks the number of places kept and not just
            // the value.
            ASSERT_TRUE(result.Equals(ExpectedQuotient(va / vb)))
                << "quotient of " << operands << " gave " << result.ToString();
            break;
        default: {
            // GMP's cmp promises only a sign, while Compare must return exactly -1, 0 or 1.
            const int expected = cmp(va, vb) < 0 ? -1 : (cmp(va, vb) > 0 ? 1 : 0);
            ASSERT_EQ(BigDecimal::Compare(a, b), expected) << operands;
            ASSERT_EQ(a < b, expected < 0) << operands;
            ASSERT_EQ(a.Equals(b), a.GetUnscaledValue() == b.GetUnscaledValue() && scaleA == scaleB);
            // A comparison leaves no result to print, convert or feed back.
            continue;
        }
        }
        ASSERT_TRUE(BigDecimal::Parse(result.ToString()).Equals(result)) << result.ToString();
        ASSERT_TRUE(IsNearestDouble(ValueOf(result), static_cast<double>(result))) << result.ToString();
        // Feed moderate results back so operands of every shape meet.
        if (result.GetDecimalCount() <= 60 &&
            mpz_sizeinbase(result.GetUnscaledValue().get_mpz_t(), 10) <= 80) {
            pool[static_cast<std::size_t>(random.Pick(0, 15))] = result;
        }
    }
}

/// The text stated directly: the integer's digits padded to at least scale + 1, the point before the last
/// `scale` of them.
std::string ExpectedText(const BigDecimal& x) {
    const mpz_class& integer = x.GetUnscaledValue();
    std::string digits = mpz_class(abs(integer)).get_str();
    const auto scale = static_cast<std::size_t>(x.GetDecimalCount());
    if (scale > 0) {
        // For -123 with scale 5 the digits become 000123, the point goes in after the first one,
        // and the sign is added last: -0.00123. Zero gets no sign.
        if (digits.size() <= scale) {
            digits.insert(0, scale + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - scale, ".");
    }
    return (sgn(integer) < 0 ? "-" : "") + digits;
}

TEST(BigDecimalProperty, WordSizedDivisionMatchesExactRationals) {
    // Operands that fit a machine word once cross-multiplied, and just past it, with the scales and the
    // powers of two and five that decide how many places a quotient keeps.
    RandomDecimals random;
    const mpz_class word = (mpz_class(1) << 64) - 1;
    const auto operand = [&] {
        switch (random.Pick(0, 5)) {
        case 0:
            // A divisor of 2^63 alone calls for 63 places, which lies well within the limit of
            // 100.
            return BigDecimal(mpz_class(1) << random.Pick(0, 63), random.Pick(0, 19));
        case 1:
            // Factors 3, 6, 7 and 9 can make the quotient endless, and 9 × 10^19 is already wider
            // than 64 bits.
            return BigDecimal(PowerOfTen(static_cast<unsigned long>(random.Pick(0, 19))) * random.Pick(1, 9),
                              random.Pick(0, 19));
        case 2: {
            mpz_class fives;
            // 5^27 is the largest power of five below 2^64; times -3 it no longer fits a word.
            mpz_ui_pow_ui(fives.get_mpz_t(), 5, static_cast<unsigned long>(random.Pick(0, 27)));
            return BigDecimal(fives * (random.Pick(0, 1) == 0 ? 1 : -3), random.Pick(0, 5));
        }
        case 3:
            // The top of the word range: multiplying by ten to match scales is enough to pass it.
            return BigDecimal(word - random.Pick(0, 2), random.Pick(0, 2));
        default:
            return random.Decimal(random.Pick(1, 20), random.Pick(0, 20));
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const BigDecimal a = operand();
        const BigDecimal b = operand();
        if (b.Sign() == 0) {
            continue;
        }
        const BigDecimal result = a / b;
        ASSERT_TRUE(result.Equals(ExpectedQuotient(ValueOf(a) / ValueOf(b))))
            << a.ToString() << " / " << b.ToString() << " gave " << result.ToString();
    }
}

TEST(BigDecimalProperty, TextMatchesTheDigitsWithThePointPlaced) {
    RandomDecimals random;
    for (int i = 0; i < 20000; ++i) {
        // Integers of one machine word and wider, scales around the short path's 40 places.
        const BigDecimal value = random.Pick(0, 3) == 0 ? BigDecimal(random.Integer(40), random.Pick(0, 60))
                                                        : random.Decimal(20, 42);
        const std::string expected = ExpectedText(value);
        ASSERT_EQ(value.ToString(), expected);
        const auto limit = static_cast<std::size_t>(random.Pick(0, 70));
        // The limit counts sign and point as characters. A limit beyond the end gives the full
        // text and 0 gives an empty one, just as substr does.
        ASSERT_EQ(value.ToString(limit), expected.substr(0, limit)) << limit;
    }
}

TEST(BigDecimalProperty, ToDoubleIsNearestAcrossTheWholeRange) {
    RandomDecimals random;
    for (int i = 0; i < 3000; ++i) {
        // Scales from far below the subnormals to integers past the largest double.
        const int shape = random.Pick(0, 2);
        // The three shapes give ordinary numbers, values down to 10^-360 where doubles underflow
        // to zero, and integers of up to 320 digits, past the limit near 1.8 × 10^308.
        const BigDecimal value = shape == 0   ? random.Decimal(40, 30)
                                 : shape == 1 ? random.Decimal(30, 360)
                                              : BigDecimal(random.Integer(320), random.Pick(0, 10));
        ASSERT_TRUE(IsNearestDouble(ValueOf(value), static_cast<double>(value))) << value.ToString();
    }
}

TEST(BigDecimalProperty, FromDoubleIsExactAndRoundTrips) {
    RandomDecimals random;
    for (int i = 0; i < 3000; ++i) {
        // Random bit patterns spread evenly over the exponents, which random decimals would not
        // do. NaN and infinity turn up too and are skipped.
        const double d = std::bit_cast<double>(random.Bits());
        if (!std::isfinite(d)) {
            continue;
        }
        const BigDecimal value(d);
        const mpq_class exact = ExactDouble(d);
        // Fewer than 100 places means that nothing was cut. At exactly 100 the value may be whole
        // or cut; ExpectedQuotient covers both, but the way back to d is no longer certain.
        if (value.GetDecimalCount() < 100) {
            ASSERT_EQ(ValueOf(value), exact) << d;
            ASSERT_EQ(static_cast<double>(value), d) << value.ToString();
        } else {
            // Cut after 100 places, towards zero.
            ASSERT_TRUE(value.Equals(ExpectedQuotient(exact))) << d;
        }
    }
}

TEST(BigDecimalProperty, Decimal96RoundTripsByValue) {
    RandomDecimals random;
    for (int i = 0; i < 2000; ++i) {
        const auto lo = static_cast<std::uint32_t>(random.Bits());
        const auto mid = static_cast<std::uint32_t>(random.Bits());
        // The random shift makes the high word small or zero in many rounds, so narrow integers
        // are tested as well as full 96-bit ones.
        const auto hi = static_cast<std::uint32_t>(random.Bits() >> random.Pick(0, 63));
        const Decimal96 original(lo, random.Pick(0, 3) == 0 ? 0 : mid, hi, random.Pick(0, 1) == 0,
                                 random.Pick(0, 28));
        const BigDecimal value(original);
        // The middle word is read back from original because the constructor call may have
        // replaced mid with 0.
        const mpz_class magnitude = (mpz_class(hi) << 64) + (mpz_class(original.Mid()) << 32) + lo;
        mpq_class expected(original.IsNegative() ? mpz_class(-magnitude) : magnitude,
                           PowerOfTen(static_cast<unsigned long>(original.Scale())));
        expected.canonicalize();
        ASSERT_EQ(ValueOf(value), expected);
        const auto back = static_cast<Decimal96>(value);
        // Compared by value, since the scale may shrink on the way: 1.50 comes back as 1.5.
        ASSERT_EQ(BigDecimal::Compare(BigDecimal(back), value), 0) << value.ToString();
        // The way back drops trailing zero places only.
        ASSERT_LE(back.Scale(), original.Scale());
        ASSERT_TRUE(back.Scale() == 0 || BigDecimal(back).GetUnscaledValue() % 10 != 0) << value.ToString();
    }
}

} // namespace
} // namespace game
