/*
 * Checks the text formatter by comparing its output with exact strings. Two tables drive
 * FormatValue, which takes one value and one specifier, first with numeric specifiers and then
 * with an empty one. The other tests go through Format, which fills the numbered placeholders of a
 * whole format string, and cover alignment, brace escapes, malformed input and independence from
 * the C locale. The locale test changes process-wide state and has to put it back.
 */
#include "engine/core/Format.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

struct Case {
    FormatArg value;
    const char* spec;
    const char* expected;
};

// D pads with zeros to a minimum digit count that leaves out the sign, so -5 with D2 gives -05.
// The int64 minimum is in the table because its magnitude has no int64 counterpart: negating it
// first would overflow.
TEST(Format, NumericSpecsAsTheInvariantCultureWritesThem) {
    const Case cases[] = {
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {0, "D3", "000"},
        {std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
        {std::uint64_t{18446744073709551615u}, "", "18446744073709551615"},
        {1234, "N0", "1,234"},
        {-1234567, "N0", "-1,234,567"},
        {999, "N0", "999"},
        {1234, "N", "1,234.00"},
        {5, "F1", "5.0"},
        {1234567.891, "N2", "1,234,567.89"},
        {2.25, "F1", "2.3"},   // an exact half goes away from zero
        {-2.25, "F1", "-2.3"}, // on both sides
        {0.125, "F2", "0.13"},
        {2.5, "F0", "3"},
        {9.95f, "F1", "9.9"},  // the float is a little below 9.95
        {99.5, "F0", "100"},   // the carry adds a digit
        {2.675, "F2", "2.67"}, // the double is a little below 2.675
        {1.0 / 3.0, "F", "0.33"},
        {12.5f, "F0", "13"},
        {57.4f, "f0", "57"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.spec), c.expected) << "spec " << c.spec;
    }
}

// The switch to an exponent depends on the type: the double 1e14 is written out and 1e15 is not,
// while the float 1234567 is written out and 1e7f is not.
TEST(Format, DefaultFloatFormIsTheShortestRoundTrip) {
    const Case cases[] = {
        {0.1f, "", "0.1"},
        {0.1, "", "0.1"},
        {1.5f, "", "1.5"},
        {-0.0, "", "-0"},
        {100.0, "", "100"},
        {123456789.0, "", "123456789"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {1234567.0f, "", "1234567"},
        {1e7f, "", "1E+07"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {1.25e-7, "", "1.25E-07"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.spec), c.expected);
    }
}

TEST(Format, FillsPlaceholdersByIndexWithAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0:D2}h {1:D2}m {2:D2}s", 1, 2, 5), "01h 02m 05s");
    EXPECT_EQ(Format("{1}_{0}", "a", 7), "7_a");
    EXPECT_EQ(Format("LVL {0}", 12), "LVL 12");
    EXPECT_EQ(Format("{0:F0}%", 57.6f), "58%");
    // A positive width pads on the left and a negative one on the right: 7 in width 4 gets three
    // leading spaces, ab in width -4 two trailing ones.
    EXPECT_EQ(Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]");
    EXPECT_EQ(Format("{{{0}}}", 3), "{3}");
    EXPECT_EQ(Format("{0:D2}", std::string("text")), "text"); // a specifier on a text is ignored
    EXPECT_EQ(Format("{0} {1}", true, 'x'), "True x");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(Format, MalformedFormatsAndSpecsThrowFormatError) {
    // One argument means that only index 0 exists, so index 1 is out of range.
    EXPECT_THROW(Format("{1}", 0), FormatError);
    EXPECT_THROW(Format("{0", 0), FormatError);
    EXPECT_THROW(Format("}", 0), FormatError);
    EXPECT_THROW(Format("{x}", 0), FormatError);
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError); // D takes integers only
    EXPECT_THROW(Format("{0:F100}", 1.5), FormatError);
}

TEST(Format, IgnoresTheProcessLocale) {
    // A locale with a decimal comma, where one is installed; C stays "." either way.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::string text = Format("{0:F1} {1:N0} {2}", 1.5, 1234, 0.25);
    // Restored before the check, from a string copy, because a later setlocale call may overwrite
    // the text that the first one returned.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "1.5 1,234 0.25");
}

} // namespace
} // namespace engine
