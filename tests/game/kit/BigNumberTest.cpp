/*
 * Checks BigNumber, a decimal mantissa paired with a group that counts powers of 1000, so 1.5 in
 * group 1 is 1500. Text goes through Parse, which turns a suffix into a group; normalization then
 * shifts the value until the mantissa's size is at least 1 and below 1000, or leaves a fraction in
 * group 0. Arithmetic results pass through the same normalization, while a zero keeps the group it
 * arrives with. Mantissas are compared as full text, apart from the printed form, which is cut to
 * a few characters.
 */
#include "kit/BigNumber.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <regex>
#include <string>

namespace game {
namespace {

BigNumber N(const std::string& text) {
    return BigNumber::Parse(text);
}

// Compares the mantissa's text rather than its value, so 2.0 and 2.000 differ and a change in the
// number of decimal places fails the test.
void ExpectParts(const BigNumber& value, const std::string& mantissa, int digits, const std::string& label) {
    EXPECT_EQ(value.Number().ToString(), mantissa) << label;
    EXPECT_EQ(value.Digits(), digits) << label;
}

TEST(BigNumber, ParsesMantissaAndSuffix) {
    struct Case {
        std::string text;
        std::string mantissa;
        int digits;
        std::string printed;
    };
    // 1500 becomes 1.5 in group 1. 5X has an unknown suffix, so it is read as 5 in group -1 and
    // ends as 0.005 in group 0. -0.5M is smaller than 1 in size and drops a group to -500.0.
    const Case cases[] = {
        {"1.5K", "1.5", 1, "1.5K"},       {"250", "250", 0, "250"},         {"2aa", "2", 31, "2aa"},
        {"0.5", "0.5", 0, "0.5"},         {"5X", "0.005", 0, "0.005"},      {"1k", "1", 15, "1k"},
        {"1500", "1.5", 1, "1.5K"},       {"-1234", "-1.234", 1, "-1.23K"}, {"1zz", "1", 56, "1zz"},
        {"0.0005", "0.0005", 0, "0.000"}, {"1000K", "1", 2, "1M"},          {"-0.5M", "-500.0", 1, "-500K"},
        {"1.5 K", "1.5", 1, "1.5K"},      {"12.50T", "12.50", 4, "12.50T"}, {"1Kk", "0.001", 0, "0.001"},
    };
    for (const Case& c : cases) {
        const BigNumber value = N(c.text);
        ExpectParts(value, c.mantissa, c.digits, c.text);
        EXPECT_EQ(value.ToString(), c.printed) << c.text;
    }
}

TEST(BigNumber, SuffixesAreCaseSensitiveTableEntries) {
    // A suffix's index in NOTATIONS is its group, so reordering or inserting entries would change
    // what existing text means.
    for (std::size_t i = 0; i < BigNumber::NOTATIONS.size(); ++i) {
        const std::string text = "7" + std::string(BigNumber::NOTATIONS[i]);
        EXPECT_EQ(N(text).Digits(), static_cast<int>(i)) << text;
        EXPECT_EQ(N(text).ToString(), text);
    }
    EXPECT_EQ(N("1K").ToDecimal().ToString(), "1000");
    EXPECT_EQ(N("1k").Digits(), 15);
    EXPECT_EQ(N("1T").Digits(), 4);
    EXPECT_EQ(N("1t").Digits(), 24);
    // Not in the table: group -1.
    for (const char* unknown : {"1X", "1A", "1Aa", "1ab", "1aaa", "1kK", "1ZZ"}) {
        ExpectParts(N(unknown), "0.001", 0, unknown);
    }
}

// Holds the constructor to a plain reference that splits with a regular expression; the two must
// agree on which inputs fail as well as on the values.
TEST(BigNumber, SuffixSplitMatchesTheTrailingLettersExpression) {
    const std::regex trailingLetters("[a-zA-Z]+$");
    for (const char* text : {"1.5K", "12", "1K ", " 1K", "K", "1K1", "1_K", "1.5KK", "-2aa", "3\n",
                             "4\xC3\xA9", "1.2.3K", "1e5", "0X", "9zz", "", " 5 m", "7.25Bb", "8.0b"}) {
        const std::string raw = text;
        // The reference: split with the expression, then value = mantissa × 1000^group.
        std::string mantissa = raw;
        // Without trailing letters the group stays 0 and the whole text is the mantissa, so 1K1
        // and 1e5 reach the decimal parser unsplit.
        int group = 0;
        std::smatch match;
        if (std::regex_search(raw, match, trailingLetters)) {
            mantissa = raw.substr(0, static_cast<std::size_t>(match.position(0)));
            const auto* found =
                std::find(BigNumber::NOTATIONS.begin(), BigNumber::NOTATIONS.end(), match.str(0));
            // An unknown suffix is no error but a factor of 0.001.
            group = found == BigNumber::NOTATIONS.end()
                        ? -1
                        : static_cast<int>(found - BigNumber::NOTATIONS.begin());
        }
        bool referenceFails = false;
        BigDecimal expected;
        try {
            expected = BigDecimal::Parse(mantissa) * BigDecimal::Pow(BigDecimal(1000), group);
        } catch (const engine::FormatError&) {
            referenceFails = true;
        }
        if (referenceFails) {
            EXPECT_THROW(BigNumber{raw}, engine::FormatError) << '"' << raw << '"';
        } else {
            EXPECT_EQ(BigDecimal::Compare(BigNumber(raw).ToDecimal(), expected), 0) << '"' << raw << '"';
        }
    }
}

TEST(BigNumber, ParseRejectsMalformedMantissas) {
    for (const char* text : {"", "K", "1K5", "1,000", "1e5", "abc", "1.2.3K", "--1K", "1 000"}) {
        EXPECT_THROW(N(text), engine::FormatError) << '"' << text << '"';
    }
}

TEST(BigNumber, PrintingCutsTheMantissaAfterFiveCharacters) {
    struct Case {
        double value;
        std::string printed;
    };
    // The sign and the point count towards the five characters, and digits are dropped, not
    // rounded: 999999 is 999.999 in group 1 and prints 999.9K. The double 0.1 keeps its binary
    // expansion, hence 0.100.
    const Case cases[] = {{1234567, "1.234M"}, {999999, "999.9K"}, {12345, "12.34K"}, {1500, "1.5K"},
                          {999, "999"},        {-1234, "-1.23K"},  {0, "0"},          {0.1, "0.100"},
                          {1e15, "1a"},        {-0.5, "-0.5"},     {100000, "100K"},  {1e6 - 1, "999.9K"}};
    for (const Case& c : cases) {
        EXPECT_EQ(BigNumber(c.value, 0).ToString(), c.printed) << c.value;
    }
    // What the store keeps: four significant digits, cut towards zero.
    EXPECT_EQ(N(BigNumber(12345, 0).ToString()).ToDecimal().ToString(), "12340.00");
    const BigNumber million = N("1.234567M");
    // The limit covers the mantissa only. Two characters leave "1.", whose bare point is dropped
    // before the suffix is added.
    EXPECT_EQ(million.ToString(3), "1.2M");
    EXPECT_EQ(million.ToString(2), "1M");
    EXPECT_EQ(million.ToString(20), "1.234567M");
    EXPECT_THROW(million.ToString(-1), engine::ArgumentOutOfRangeError);
}

// The table ends at group 56 (zz). Beyond it the suffix is e and three times the group, so 57
// gives e171.
TEST(BigNumber, PrintsGroupsOutsideTheTableAsPowersOfTen) {
    EXPECT_EQ(BigNumber(1.5, 57).ToString(), "1.5e171");
    EXPECT_EQ(BigNumber(1, 100).ToString(), "1e300");
    EXPECT_EQ((N("1zz") * N("1K")).ToString(), "1e171");
    EXPECT_EQ(BigNumber(-2.25, 60).ToString(), "-2.25e180");
    // A zero left in group -1 by an unknown suffix.
    EXPECT_EQ(N("0X").ToString(), "0e-3");
    EXPECT_EQ(N("0X").Digits(), -1);
}

TEST(BigNumber, ConstructorAndParseAgree) {
    const BigNumber constructed(1.5, 1);
    const BigNumber parsed = N("1.5K");
    EXPECT_TRUE(constructed.Equals(parsed));
    ExpectParts(parsed, "1.5", 1, "1.5K");
    EXPECT_EQ(constructed.ToString(), "1.5K");
    EXPECT_TRUE(BigNumber(std::string("2.5M")) == N("2.5M"));
}

TEST(BigNumber, NormalizeBringsEveryValueIntoOneGroup) {
    struct Case {
        double n;
        int d;
        std::string mantissa;
        int digits;
    };
    // The bound applies to the size and excludes 1000, so -999.5 stays and -1000 moves up. 1 in
    // group -33 is 10^-99 and survives; group -34 would need 102 decimal places, more than the 100
    // kept, and becomes zero.
    const Case cases[] = {
        {-0.5, 0, "-0.5", 0},
        {0.5, 1, "500.0", 0},
        {1, -1, "0.001", 0},
        {-1500, 0, "-1.5", 1},
        {-999.5, 0, "-999.5", 0},
        {-1000, 0, "-1", 1},
        {0.001, 2, "1.000000000000000020816681711721685132943093776702880859375000", 1},
        {1, -33, "0." + std::string(98, '0') + "1", 0},
        {1, -34, "0." + std::string(100, '0'), 0},
        {1e300, 0,
         "1."
         "000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864"
         "0",
         100},
    };
    for (const Case& c : cases) {
        ExpectParts(BigNumber(c.n, c.d), c.mantissa, c.digits,
                    std::to_string(c.n) + " in group " + std::to_string(c.d));
    }
    BigNumber value(5, 0);
    value.SetDigits(2);
    ExpectParts(value, "5", 2, "SetDigits");
    // Only the mantissa is replaced: 2500 in the current group 2 normalizes to 2.5 in group 3.
    value.SetNumber(2500);
    ExpectParts(value, "2.5", 3, "SetNumber");
    // A zero keeps whatever group it had.
    BigNumber zero(0, 7);
    ExpectParts(zero, "0", 7, "zero");
}

TEST(BigNumber, AddAndSubtractAcrossGroups) {
    struct Case {
        BigNumber result;
        std::string mantissa;
        int digits;
        std::string printed;
    };
    // The term in the lower group is scaled by 0.001 per group to meet the higher one, which adds
    // decimal places. 1M - 1 is 1 - 0.000001 = 0.999999 in group 2, brought down to 999.999000 in
    // group 1. For 1aa + 1 the gap of 31 groups takes 93 places, and the small term still counts.
    const Case cases[] = {
        {N("999") + N("1"), "1", 1, "1K"},
        {N("5") - N("2000"), "-1.995", 1, "-1.99K"},
        {N("1K") + N("1"), "1.001", 1, "1.001K"},
        {N("1") + N("1K"), "1.001", 1, "1.001K"},
        {N("1M") + N("1"), "1.000001", 2, "1.000M"},
        {N("1M") - N("1"), "999.999000", 1, "999.9K"},
        {N("1") - N("1M"), "-999.999000", 1, "-999K"},
        {N("1.5K") + 500.0, "2.000", 1, "2.000K"},
        {N("1.5K") - 2000.0, "-500.0", 0, "-500"},
        {N("1aa") + N("1"), "1." + std::string(92, '0') + "1", 31, "1.000aa"},
        {N("0.5") + N("0.5"), "1.0", 0, "1.0"},
    };
    for (const Case& c : cases) {
        ExpectParts(c.result, c.mantissa, c.digits, c.printed);
        EXPECT_EQ(c.result.ToString(), c.printed);
    }
    const BigNumber a = N("1.5K");
    const BigNumber b = N("2.5K");
    (void)(a + b);
    EXPECT_EQ(a.ToString(), "1.5K"); // operands unchanged
    EXPECT_TRUE(BigNumber::Sum(a, b).Equals(a.Plus(b)));
    EXPECT_TRUE(BigNumber::Difference(a, b).Equals(a.Minus(b)));
}

TEST(BigNumber, ZeroWithAStaleGroupIsStillZero) {
    // The terms cancel to 0.0 but the group stays 1. Ordering must not go by group alone, or this
    // zero would rank above 5; Equals looks at the stored parts and tells it from BigNumber::Zero.
    const BigNumber zero = N("1.5K") - N("1.5K");
    EXPECT_TRUE(zero.IsZero());
    EXPECT_FALSE(zero.IsPositive());
    EXPECT_FALSE(zero.IsNegative());
    EXPECT_EQ(zero.Digits(), 1);
    EXPECT_EQ(zero.ToString(), "0.0K");
    EXPECT_TRUE(zero < N("5"));
    EXPECT_TRUE(zero > N("-0.001"));
    EXPECT_EQ(zero.CompareTo(BigNumber::Zero), 0);
    EXPECT_FALSE(zero.Equals(BigNumber::Zero));
    // Adding to it scales the other term into the stale group and back out.
    EXPECT_EQ((zero + N("5")).ToString(), "5.000");
}

// Mantissas are multiplied or divided while groups are added or subtracted, then the result is
// normalized: 1K / 1M is 1 in group -1, which becomes 0.001.
TEST(BigNumber, MultiplyAndDivide) {
    EXPECT_EQ((N("1000") * N("1000")).ToString(), "1M");
    EXPECT_EQ((N("1M") / N("1K")).ToString(), "1K");
    EXPECT_EQ((N("1.5") * 2.0).ToString(), "3.0");
    EXPECT_EQ(N("3").ToString(), "3");
    EXPECT_EQ((N("1.5K") * 2.0).ToString(), "3.0K");
    EXPECT_EQ((N("1.5K") / 4.0).ToString(), "375.0");
    // 1 / 3 stops at 100 decimal places. Coming down from group 1 multiplies by 1000 without
    // adding places, which leaves 97 threes after the point and then three zeros.
    EXPECT_EQ((N("1K") / N("3")).Number().ToString(), "333." + std::string(97, '3') + "000");
    EXPECT_EQ((N("2M") * N("-0.5")).ToString(), "-1.0M");
    EXPECT_EQ((N("1K") / N("1M")).ToString(), "0.001");
    EXPECT_TRUE(BigNumber::Product(N("2K"), N("3")).Equals(N("6K")));
    EXPECT_TRUE(BigNumber::Quotient(N("6K"), N("3")).Equals(N("2K")));
    EXPECT_THROW(N("1K") / BigNumber::Zero, engine::DivideByZeroError);
    EXPECT_THROW(N("1K") / (N("1K") - N("1K")), engine::DivideByZeroError);
    EXPECT_THROW(N("1K") / 0.0, engine::DivideByZeroError);
    EXPECT_THROW(N("1K") * std::nan(""), engine::ArgumentError);
}

TEST(BigNumber, CompareToOrdersByValue) {
    // Strictly ascending, so the expected sign follows from the indices alone. Keep that order
    // when adding a value.
    const std::string ascending[] = {"-2aa", "-1.5M", "-999", "-1",   "-0.5", "0",  "0.0005",
                                     "1",    "999.9", "1K",   "1.5K", "2M",   "1a", "1zz"};
    for (std::size_t i = 0; i < std::size(ascending); ++i) {
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(N(ascending[i]).CompareTo(N(ascending[j])), expected)
                << ascending[i] << " vs " << ascending[j];
        }
    }
    EXPECT_TRUE(N("1.5K") > N("999"));
    // 1.5 and 1.50 rank as equal, yet == also compares decimal places, so >= and <= together do
    // not imply ==.
    EXPECT_TRUE(N("1.5K") >= N("1.50K"));
    EXPECT_TRUE(N("1.5K") <= N("1.50K"));
    EXPECT_FALSE(N("1.5K") == N("1.50K"));
    EXPECT_TRUE(N("1.5K") != N("1.50K"));
    // Among negatives the higher group is the smaller number.
    EXPECT_TRUE(N("-1K") < N("-999"));
}

TEST(BigNumber, IncrementDecrementRoundAndToDecimal) {
    BigNumber value = N("999");
    ++value;
    EXPECT_EQ(value.ToString(), "1K");
    // Postfix returns the value from before the step. The variable itself becomes 0.999 in group 1
    // and then 999.000 in group 0.
    EXPECT_EQ((value--).ToString(), "1K");
    EXPECT_EQ(value.ToString(), "999.0"); // 1 - 0.001 keeps three places
    BigNumber one = BigNumber::One;
    --one;
    EXPECT_TRUE(one.IsZero());

    // Round cuts towards zero instead of going to the nearest. It acts on the whole value, not the
    // mantissa, so 1.5K, being 1500, is unchanged.
    EXPECT_EQ(N("12.75").Round().Number().ToString(), "12");
    EXPECT_EQ(N("-12.75").Round().Number().ToString(), "-12");
    EXPECT_TRUE(N("-0.5").Round().IsZero());
    EXPECT_TRUE(N("1.5K").Round().Equals(N("1.5K")));

    EXPECT_EQ(N("1.5K").ToDecimal().ToString(), "1500.0");
    EXPECT_EQ(N("2a").ToDecimal().ToString(), "2000000000000000");
    EXPECT_EQ(N("0.25").ToDecimal().ToString(), "0.25");
    EXPECT_TRUE(N("2.5M").Clone().Equals(N("2.5M")));
}

TEST(BigNumber, SharedConstants) {
    ExpectParts(BigNumber::Zero, "0", 0, "Zero");
    ExpectParts(BigNumber::One, "1", 0, "One");
    ExpectParts(BigNumber::MinusOne, "-1", 0, "MinusOne");
    ExpectParts(BigNumber(), "0", 0, "default");
}

TEST(BigNumber, AGroupPastThe32BitRangeOverflowsInsteadOfWrapping) {
    // The group is an int, so both adding groups in a product and carrying at 1000 can pass its
    // top: 1 + 999 here would need group INT_MAX + 1.
    const BigNumber top(1.0, INT_MAX);
    EXPECT_THROW(top * BigNumber(1.0, 1), engine::OverflowError);
    EXPECT_THROW(top + BigNumber(999.0, INT_MAX), engine::OverflowError) << "the carry into the next group";
    EXPECT_THROW(BigNumber(1000.0, INT_MAX), engine::OverflowError);
    EXPECT_EQ((top * BigNumber(1.0, 0)).Digits(), INT_MAX);
}

TEST(BigNumber, PrintingNoMantissaCharactersLeavesTheSuffix) {
    // The limit counts characters, so a small one hides the size: 250 cut to one prints as 2, and
    // a minus sign can use up the only place.
    EXPECT_EQ(N("1.5K").ToString(0), "K");
    EXPECT_EQ(N("250").ToString(0), "");
    EXPECT_EQ(N("250").ToString(1), "2");
    EXPECT_EQ(N("1.5K").ToString(2), "1K") << "a cut that ends on the point drops it";
    EXPECT_EQ(N("-1.5K").ToString(1), "-K");
    EXPECT_EQ(N("-1.5K").ToString(3), "-1K");
    EXPECT_EQ(N("-0.05").ToString(4), "-0.0");
    EXPECT_EQ(N("0.000").ToString(), "0.000");
    EXPECT_EQ(N("0.000").ToString(2), "0");
    EXPECT_THROW(N("1").ToString(-1), engine::ArgumentOutOfRangeError);
}

TEST(BigNumber, ParseSkipsWhiteSpaceAroundTheMantissa) {
    ExpectParts(N("   250"), "250", 0, "leading spaces");
    ExpectParts(N("\t 1.5K"), "1.5", 1, "leading tab and space before a suffix");
    ExpectParts(N("42\r"), "42", 0, "a carriage return left by a CR LF file");
    ExpectParts(N("1.5\r"), "1.5", 0, "trailing white space adds no decimal place");
    ExpectParts(N(" \r\n7 "), "7", 0, "white space on both sides");
    EXPECT_THROW(N("4 2"), engine::FormatError);
}

TEST(BigNumber, MantissasBeyond64BitsStayExact) {
    const std::string wide = "18446744073709551617"; // 2^64 + 1
    const BigNumber value = N(wide);
    // The 20 digits move up six groups and need 18 decimal places; scaling back keeps those places
    // as trailing zeros.
    ExpectParts(value, "18.446744073709551617", 6, wide);
    EXPECT_EQ(value.ToDecimal().ToString(), "18446744073709551617.000000000000000000");
    EXPECT_EQ((value - N("18446744073709551616")).ToDecimal().ToString().substr(0, 2), "1.");
    // Thirty digits give -123.456... in group 9, whose suffix is the letter e; it is no exponent.
    EXPECT_EQ(N("-123456789012345678901234567890").ToString(), "-123e");
}

} // namespace
} // namespace game
