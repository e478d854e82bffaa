/*
 * Pins BigDecimal down with hand-picked cases: parsing, printing, arithmetic, comparison and the
 * conversions from and to the built-in types and Decimal96. Most tests walk a table of inputs and
 * expected texts, because the printed form shows value and scale at once. D builds operands from
 * text, and Catch hands a thrown error back so that its message and parameter name can be checked.
 * The cases sit mainly at the edges: the 100-place cut, ties in rounding, and the limits of each
 * type.
 */
#include "kit/BigDecimal.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

// Operands are written as text because the scale matters: D("1.50") and D("1.5") are different
// objects, and a double such as 0.1 would bring in its long binary expansion.
BigDecimal D(const std::string& text) {
    return BigDecimal::Parse(text);
}

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Returns a copy of the error, so it outlives the handler. If nothing is thrown, the test is
// marked as failed and an empty error is returned, which requires Error to be constructible from
// two strings. An exception of an unrelated type passes through and fails the test.
template <typename Error, typename F> Error Catch(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    ADD_FAILURE() << "expected an error";
    return Error("", "");
}

// Each row gives the text, the unscaled integer, the scale and the printed form. Trailing zeros
// count towards the scale, so 12.50 is 1250 with scale 2, while leading zeros and outer white
// space vanish. The integer has no negative zero, so -0.0 prints as 0.0.
TEST(BigDecimal, ParseKeepsEveryWrittenPlace) {
    struct Case {
        std::string text;
        std::string integer;
        int scale;
        std::string printed;
    };
    const Case cases[] = {
        {"12.50", "1250", 2, "12.50"}, {"-0.5", "-5", 1, "-0.5"},   {"7", "7", 0, "7"},
        {" 42 ", "42", 0, "42"},       {"+3.25", "325", 2, "3.25"}, {".5", "5", 1, "0.5"},
        {"5.", "5", 0, "5"},           {"-0.0", "0", 1, "0.0"},     {"00012", "12", 0, "12"},
        {"\t1.5 \n", "15", 1, "1.5"},  {"0.000", "0", 3, "0.000"},
    };
    for (const Case& c : cases) {
        const BigDecimal value = D(c.text);
        EXPECT_EQ(value.GetUnscaledValue().get_str(), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(value.GetDecimalCount(), c.scale) << '"' << c.text << '"';
        EXPECT_EQ(value.ToString(), c.printed) << '"' << c.text << '"';
    }
}

TEST(BigDecimal, ParseRejectsMalformedText) {
    // Exponents, digit grouping, hex prefixes, inner spaces and doubled signs are refused, and at
    // least one digit is required: "5." and ".5" parse, but "." does not.
    for (const char* text : {"", " ", "1e5", "1,000", "abc", "1.2.3", "-", ".", "1 5", "- 5", "+-1", "1.5x",
                             "0x10", "1. 5", "1.-5"}) {
        EXPECT_THROW(D(text), engine::FormatError) << '"' << text << '"';
    }
}

TEST(BigDecimal, PrintsPlainDecimalsWithEveryPlace) {
    struct Case {
        long integer;
        int scale;
        std::string printed;
    };
    // Small integers are padded with zeros up to the point: 5 with scale 2 gives 0.05. Zero keeps
    // its places too, so scale 2 gives 0.00.
    const Case cases[] = {{5, 2, "0.05"},       {150, 2, "1.50"},   {-5, 1, "-0.5"},
                          {0, 0, "0"},          {0, 2, "0.00"},     {-123, 5, "-0.00123"},
                          {12345, 2, "123.45"}, {-100, 2, "-1.00"}, {7, 0, "7"}};
    for (const Case& c : cases) {
        EXPECT_EQ(BigDecimal(mpz_class(c.integer), c.scale).ToString(), c.printed);
    }
    EXPECT_EQ(BigDecimal(mpz_class("123456789012345678901234567890"), 0).ToString(),
              "123456789012345678901234567890");
    // A scale counts places after the point, so a negative one is refused and not read as a
    // multiplier.
    EXPECT_THROW(BigDecimal(mpz_class(1), -1), engine::ArgumentOutOfRangeError);
}

TEST(BigDecimal, AddSubtractMultiplyAreExactAndKeepScales) {
    // A sum takes the larger of the two scales, here 2 and 0, and keeps the trailing zero.
    const BigDecimal sum = D("1.50") + D("1");
    EXPECT_EQ(sum.ToString(), "2.50");
    EXPECT_EQ((D("1") - D("0.25")).ToString(), "0.75");
    EXPECT_EQ((D("0.25") - D("1")).ToString(), "-0.75");
    // A product adds the scales: 15 × 20 = 300 with scale 1 + 1 = 2 prints as 3.00.
    EXPECT_EQ((D("1.5") * D("2.0")).ToString(), "3.00");
    EXPECT_EQ((D("-0.5") * D("1000")).ToString(), "-500.0");
    // Exact, scale included, which binary doubles cannot offer for these operands.
    EXPECT_TRUE((D("0.1") + D("0.2")).Equals(BigDecimal(mpz_class(3), 1)));
    // From doubles the sum is the sum of the two exact binary expansions.
    EXPECT_EQ((BigDecimal(0.1) + BigDecimal(0.2)).ToString(),
              "0.3000000000000000166533453693773481063544750213623046875");
    EXPECT_EQ((-D("2.5")).ToString(), "-2.5");
    EXPECT_EQ((+D("2.5")).ToString(), "2.5");
    EXPECT_EQ(BigDecimal::Abs(D("-2.50")).ToString(), "2.50");
    BigDecimal counter = D("1.5");
    // The postfix form returns the value before the step, the prefix form the value after it. Both
    // step by one whole unit and keep the scale.
    EXPECT_EQ((counter++).ToString(), "1.5");
    EXPECT_EQ(counter.ToString(), "2.5");
    EXPECT_EQ((--counter).ToString(), "1.5");
}

TEST(BigDecimal, DivisionIsExactOrCutAfterOneHundredPlaces) {
    struct Case {
        std::string dividend;
        std::string divisor;
        std::string quotient;
    };
    // Unlike a sum or product, a quotient keeps no more places than it needs: 1.50 / 1 gives 1.5
    // and 0.000 / 7 gives 0. The divisors 10^100 and 10^101 mark the limit. The first leaves a 1
    // in the last place; the second is cut to zero but still shows all 100 places.
    const Case cases[] = {
        {"1", "4", "0.25"},
        {"10", "5", "2"},
        {"1", "3", "0." + Repeat('3', 100)},
        {"-1", "3", "-0." + Repeat('3', 100)},
        {"2", "-3", "-0." + Repeat('6', 100)}, // cut, not rounded to ...67
        {"1.5", "0.5", "3"},
        {"1.50", "1", "1.5"},
        {"1", "1024", "0.0009765625"},
        {"0", "7", "0"},
        {"0.000", "7", "0"},
        {"1", "1" + Repeat('0', 100), "0." + Repeat('0', 99) + "1"},
        {"1", "1" + Repeat('0', 101), "0." + Repeat('0', 100)},
        {"123456789", "0.001", "123456789000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((D(c.dividend) / D(c.divisor)).ToString(), c.quotient) << c.dividend << " / " << c.divisor;
    }
    // The cut is lasting: a third times three gives a hundred nines, not 1.
    EXPECT_EQ((D("1") / D("3") * D("3")).ToString(), "0." + Repeat('9', 100));
    // Zero is recognised by value, whatever its scale.
    EXPECT_THROW(D("1") / D("0.00"), engine::DivideByZeroError);
}

TEST(BigDecimal, CompareIsByValueButEqualsNeedsTheSameScale) {
    EXPECT_EQ(BigDecimal::Compare(D("1.50"), D("1.5")), 0);
    EXPECT_FALSE(D("1.50").Equals(D("1.5")));
    // The operator == follows Equals and not Compare, so numbers of equal value can be unequal.
    EXPECT_FALSE(D("1.50") == D("1.5"));
    EXPECT_TRUE(D("1.50") != D("1.5"));
    EXPECT_TRUE(D("1.50") == D("1.50"));
    // The ordering operators go by value. For 1.50 and 1.5, <=, >= and != therefore hold together,
    // and code that needs numeric equality has to use Compare.
    EXPECT_TRUE(D("1.50") <= D("1.5") && D("1.50") >= D("1.5"));
    EXPECT_EQ(D("-2").CompareTo(D("-1.999")), -1);
    EXPECT_EQ(D("0.00").CompareTo(D("0")), 0);
    EXPECT_EQ(D("0.001").CompareTo(D("0")), 1);
    EXPECT_TRUE(D("-0.5") < D("0.25"));
    EXPECT_TRUE(D("100") > D("99.999999"));
    EXPECT_TRUE(BigDecimal(3) == D("3"));
}

TEST(BigDecimal, WholePartAndDecimalsKeepTheSign) {
    // The whole part is cut towards zero, not rounded down to -3, and the decimals carry the same
    // sign: -2 + -0.7 gives -2.7 again.
    EXPECT_EQ(D("-2.7").GetWholePart(), -2);
    EXPECT_EQ(D("-2.7").GetDecimals().ToString(), "-0.7");
    EXPECT_EQ(D("2.75").GetWholePart(), 2);
    EXPECT_EQ(D("2.75").GetDecimals().ToString(), "0.75");
    EXPECT_EQ(D("12").GetDecimals().ToString(), "0");
}

TEST(BigDecimal, PowMultipliesAndInvertsNegativeExponents) {
    // Zero to the power 0 counts as 1, with scale 0, as Equals demands here.
    EXPECT_TRUE(BigDecimal::Pow(D("0"), 0).Equals(BigDecimal::One));
    EXPECT_EQ(BigDecimal::Pow(D("2"), -2).ToString(), "0.25");
    EXPECT_EQ(BigDecimal::Pow(BigDecimal(1000), -2).ToString(), "0.000001");
    EXPECT_EQ(BigDecimal::Pow(D("1.5"), 3).ToString(), "3.375");
    // Negative exponents go through a division, so the result obeys the 100-place cut.
    EXPECT_EQ(BigDecimal::Pow(D("3"), -1).ToString(), "0." + Repeat('3', 100));
    EXPECT_EQ(BigDecimal::Pow(D("-2"), 3).ToString(), "-8");
    // Zero has no inverse. The base is written as 0.0 to show that its scale makes no difference,
    // and the error must name the base, not the exponent.
    const auto error = Catch<engine::ArgumentError>([] { BigDecimal::Pow(D("0.0"), -1); });
    EXPECT_EQ(error.Message(), "cannot raise zero to a negative power");
    EXPECT_EQ(error.ParamName(), "baseValue");
}

TEST(BigDecimal, FromDoubleIsTheExactBinaryValue) {
    struct Case {
        double value;
        std::string printed;
    };
    // A double is a fraction over a power of two, so its decimal expansion ends, but it can be
    // long: 0.1 takes 55 places. The smallest subnormal lies far below 10^-100, so the cut leaves
    // only zeros, and all 100 of them are printed. Negative zero loses its sign.
    const Case cases[] = {
        {0.1, "0.1000000000000000055511151231257827021181583404541015625"},
        {2.0, "2"},
        {1.5, "1.5"},
        {-0.0, "0"},
        {-1.25, "-1.25"},
        {1e20, "100000000000000000000"},
        {std::ldexp(1.0, -10), "0.0009765625"},
        // 2^-100 has exactly 100 places; 2^-101 would need 101 and is cut.
        {std::ldexp(1.0, -100), BigDecimal::Pow(D("0.5"), 100).ToString()},
        {std::ldexp(1.0, -101), (BigDecimal::Pow(D("0.5"), 100) / D("2")).ToString()},
        {std::numeric_limits<double>::denorm_min(), "0." + Repeat('0', 100)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigDecimal(c.value).ToString(), c.printed) << c.value;
    }
    EXPECT_EQ(BigDecimal(2.0).GetDecimalCount(), 0);
    // Widening a float to double is exact, so the digits are those of the float nearest to 0.1,
    // not those of the double.
    EXPECT_EQ(BigDecimal(0.1f).ToString(), "0.100000001490116119384765625");
    // The largest double is (2^53 - 1) × 2^971, built here from integers to check all its digits.
    EXPECT_EQ(BigDecimal(std::numeric_limits<double>::max()).ToString(),
              (BigDecimal(mpz_class((mpz_class(1) << 53) - 1) << 971)).ToString());
}

TEST(BigDecimal, FromDoubleRejectsNanAndInfinity) {
    struct Case {
        double value;
        const char* message;
    };
    const Case cases[] = {{std::nan(""), "Argument is not a number"},
                          {std::numeric_limits<double>::infinity(), "Argument is infinity"},
                          {-std::numeric_limits<double>::infinity(), "Argument is infinity"}};
    for (const Case& c : cases) {
        // The same parameter name is expected for NaN and both infinities; only the message tells
        // them apart, and it does not mention the sign.
        const auto error = Catch<engine::ArgumentError>([&] { BigDecimal{c.value}; });
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_EQ(error.ParamName(), "value");
    }
}

// The limits of each type are used because that is where a wrong sign or a narrowing shows. The
// minimum of a signed type has no positive counterpart in that type, so negating it there would
// overflow.
TEST(BigDecimal, FromEveryFixedWidthInteger) {
    EXPECT_EQ(BigDecimal(std::int8_t{-128}).ToString(), "-128");
    EXPECT_EQ(BigDecimal(std::uint8_t{255}).ToString(), "255");
    EXPECT_EQ(BigDecimal(std::int16_t{-32768}).ToString(), "-32768");
    EXPECT_EQ(BigDecimal(std::uint16_t{65535}).ToString(), "65535");
    EXPECT_EQ(BigDecimal(std::int32_t{-2147483647 - 1}).ToString(), "-2147483648");
    EXPECT_EQ(BigDecimal(std::uint32_t{4294967295u}).ToString(), "4294967295");
    EXPECT_EQ(BigDecimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigDecimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigDecimal(std::numeric_limits<long long>::max()).ToString(), "9223372036854775807");
}

TEST(BigDecimal, ToDoubleRoundsToNearestEven) {
    // From 2^53 on, neighbouring doubles are 2 apart, so odd integers fall halfway between two of
    // them. 2^53 + 1 goes down to 2^53 and 2^53 + 3 goes up to 2^53 + 4, each time to the even
    // mantissa.
    const mpz_class two53 = mpz_class(1) << 53;
    struct Case {
        BigDecimal value;
        double expected;
    };
    const Case cases[] = {
        // Truncating conversions get these wrong.
        {BigDecimal(mpz_class((mpz_class(1) << 54) - 1)), std::ldexp(1.0, 54)},
        {BigDecimal(mpz_class(two53 + 1)), std::ldexp(1.0, 53)},
        {BigDecimal(mpz_class(two53 + 3)), std::ldexp(1.0, 53) + 4},
        {D("0.1"), 0.1},
        {BigDecimal(0.1), 0.1},
        {D("2.5"), 2.5},
        {D("-1234.5678"), -1234.5678},
        {D("1" + Repeat('0', 400)), std::numeric_limits<double>::infinity()},
        {D("-1" + Repeat('0', 400)), -std::numeric_limits<double>::infinity()},
        {BigDecimal(std::numeric_limits<double>::max()), std::numeric_limits<double>::max()},
        // Halfway between the largest double and 2^1024 rounds up into infinity.
        {BigDecimal(mpz_class((mpz_class(1) << 1024) - (mpz_class(1) << 970))),
         std::numeric_limits<double>::infinity()},
        {BigDecimal(mpz_class(1), 324), 0.0}, // below half the smallest subnormal
        {BigDecimal(mpz_class(5), 324), std::numeric_limits<double>::denorm_min()},
        {BigDecimal(mpz_class(1), 308), 1e-308},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<double>(c.value), c.expected) << c.value.ToString();
    }
    const double tiny = static_cast<double>(BigDecimal(mpz_class(1), 400));
    EXPECT_EQ(tiny, 0.0);
    // 0.0 and -0.0 compare equal, so the sign of an underflowed value has to be read from its sign
    // bit.
    EXPECT_FALSE(std::signbit(tiny));
    const double negativeTiny = static_cast<double>(BigDecimal(mpz_class(-1), 400));
    EXPECT_EQ(negativeTiny, 0.0);
    EXPECT_TRUE(std::signbit(negativeTiny));
    EXPECT_EQ(static_cast<float>(D("0.1")), 0.1f);
}

TEST(BigDecimal, ToFloatReadsTheFirst32Characters) {
    // 0.1000000000000000055511151231257827... is read as "0.100000000000000005551115123125".
    EXPECT_EQ(BigDecimal(0.1).ToFloat(), 0.1f);
    EXPECT_EQ(D("0.75").ToFloat(), 0.75f);
    EXPECT_EQ(D("-12.5").ToFloat(), -12.5f);
    // The 9 stands behind the first 32 characters and is not read. The number itself, 9 × 10^-32,
    // would be within the range of a float, so the zero comes from the shortened text.
    EXPECT_EQ(D("0." + Repeat('0', 31) + "9").ToFloat(), 0.0f);
    // A whole part longer than 32 characters is read whole, not shortened to a smaller number.
    EXPECT_FLOAT_EQ(D("1" + Repeat('0', 35)).ToFloat(), 1e35f);
    // 10^40 is past the largest float, about 3.4 × 10^38, and gives infinity with the sign kept.
    EXPECT_EQ(D("1" + Repeat('0', 40)).ToFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(D("-1" + Repeat('0', 40)).ToFloat(), -std::numeric_limits<float>::infinity());
}

TEST(BigDecimal, FromDecimal96) {
    struct Case {
        Decimal96 value;
        std::string printed;
    };
    // The arguments are the low, middle and high 32 bits, the sign and the scale. All bits set
    // gives 2^96 - 1, and a high word of 1 alone is 2^64, which scale 19 turns into
    // 1.8446744073709551616. Nonzero values keep trailing places, as in -1.50, but zero loses both
    // scale and sign.
    const Case cases[] = {
        {Decimal96(15, 0, 0, false, 1), "1.5"},
        {Decimal96(150, 0, 0, true, 2), "-1.50"},
        {Decimal96(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false, 0), "79228162514264337593543950335"},
        {Decimal96(0, 0, 1, false, 19), "1.8446744073709551616"},
        {Decimal96(1, 0, 0, false, 28), "0." + Repeat('0', 27) + "1"},
        {Decimal96(0, 0, 0, true, 5), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigDecimal(c.value).ToString(), c.printed);
    }
    EXPECT_EQ(BigDecimal(Decimal96(0, 0, 0, false, 5)).GetDecimalCount(), 0);
    // FromBits lets these flag words through, so the check under test is the one in BigDecimal.
    // They hold a stray lowest bit, a scale of 29 where 28 is the most, and a stray bit 30.
    for (const Decimal96 bad : {Decimal96::FromBits(1, 0, 0, 1), Decimal96::FromBits(1, 0, 0, 29u << 16),
                                Decimal96::FromBits(1, 0, 0, 0x40000000u)}) {
        // The braces matter: BigDecimal(bad) as a statement would declare a new variable named bad
        // and convert nothing.
        const auto error = Catch<engine::ArgumentError>([&] { BigDecimal{bad}; });
        EXPECT_EQ(error.Message(), "invalid Decimal");
        EXPECT_EQ(error.ParamName(), "value");
    }
    EXPECT_THROW(Decimal96(1, 0, 0, false, 29), engine::ArgumentOutOfRangeError);
}

TEST(BigDecimal, ToDecimal96) {
    struct Case {
        BigDecimal value;
        Decimal96 expected;
    };
    // Trailing places are dropped, so 1.50 becomes 15 with scale 1, but zeros before the point
    // stay: 100 remains 100 with scale 0. Digits past place 28 are cut, not rounded, which turns
    // 15 with scale 29 into 1 with scale 28 and 10^-40 into plain zero.
    const Case cases[] = {
        {D("1.50"), Decimal96(15, 0, 0, false, 1)},
        {D("123"), Decimal96(123, 0, 0, false, 0)},
        {D("-0.0001"), Decimal96(1, 0, 0, true, 4)},
        {D("100"), Decimal96(100, 0, 0, false, 0)},
        {D("0.00"), Decimal96()},
        {D("79228162514264337593543950335"), Decimal96(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false, 0)},
        // Beyond 96 bits or 28 places: scaled by 10^28, then cut to the largest scale that fits.
        {BigDecimal(mpz_class("1" + Repeat('0', 29)), 1),
         Decimal96(0x10000000, 0x3E250261, 0x204FCE5E, false, 0)},
        {BigDecimal(mpz_class(15), 29), Decimal96(1, 0, 0, false, 28)},
        {BigDecimal(mpz_class(-15), 29), Decimal96(1, 0, 0, true, 28)},
        {BigDecimal(mpz_class(1), 40), Decimal96()},
        {D("0." + Repeat('3', 100)), Decimal96(0x05555555, 0x14B700CB, 0x0AC544CA, false, 28)},
    };
    for (const Case& c : cases) {
        const auto actual = static_cast<Decimal96>(c.value);
        EXPECT_EQ(actual, c.expected) << c.value.ToString() << " gave " << BigDecimal(actual).ToString();
    }
    try {
        (void)static_cast<Decimal96>(BigDecimal(mpz_class(1) << 96));
        ADD_FAILURE() << "2^96 must not fit";
    } catch (const engine::OverflowError& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for a Decimal.");
    }
}

// Scale 0 matters because Equals and == compare scales: a One stored as 1.0 would not equal a
// parsed "1".
TEST(BigDecimal, SharedConstantsHaveScaleZero) {
    EXPECT_EQ(BigDecimal::Zero.ToString(), "0");
    EXPECT_EQ(BigDecimal::One.ToString(), "1");
    EXPECT_EQ(BigDecimal::MinusOne.ToString(), "-1");
    EXPECT_EQ(BigDecimal::MinusOne.GetDecimalCount(), 0);
}

} // namespace
} // namespace game
