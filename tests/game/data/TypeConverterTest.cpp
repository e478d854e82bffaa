/*
 * Pins the rules by which TypeConverter turns a text cell into a value, feeding it literal cells
 * and checking either the result or the kind of error thrown. Scalars come first, then lists split
 * at '#', then DOConvert, which picks the conversion from its template argument, and finally
 * BigNumber cells with their size limits. FormatError stands for text outside the accepted
 * notation, OverflowError for a number or exponent group the target cannot hold. The tests share
 * no state, so their order does not matter.
 */
#include "data/TypeConverter.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using game::BigNumber;
using game::TypeConverter;

namespace {

// Turns the thrown error type into a plain value, so that a table row can state the expected
// result beside its text.
enum class Outcome { Ok, Format, Overflow };

// Writes *out only when convert returns; after either engine error the caller's variable keeps
// what it held. Other exception types are not caught here and end the test. T must be named at the
// call, since it cannot be deduced from a lambda passed as std::function.
template <typename T> Outcome Attempt(const std::function<T()>& convert, T* out) {
    try {
        *out = convert();
        return Outcome::Ok;
    } catch (const engine::FormatError&) {
        return Outcome::Format;
    } catch (const engine::OverflowError&) {
        return Outcome::Overflow;
    }
}

} // namespace

// Outer spaces and tabs and one leading sign are allowed. A point, an exponent, a hex prefix, a
// second sign or an inner space makes the text malformed, even where the number meant would be
// whole, as in 1e3.
TEST(TypeConverter, ParsesIntegersWithSpaceAndSign) {
    struct Case {
        const char* text;
        Outcome outcome;
        int32_t value;
    };
    // The limits are uneven: -2147483648 fits, while 2147483648 is one past INT32_MAX and must
    // report Overflow, not Format. The 0 in failing rows is filler, because the value is compared
    // only for Ok.
    const Case cases[] = {{"42", Outcome::Ok, 42},
                          {" \t+7 ", Outcome::Ok, 7},
                          {"-2147483648", Outcome::Ok, INT32_MIN},
                          {"2147483648", Outcome::Overflow, 0},
                          {"", Outcome::Format, 0},
                          {" ", Outcome::Format, 0},
                          {"1.5", Outcome::Format, 0},
                          {"1e3", Outcome::Format, 0},
                          {"+-1", Outcome::Format, 0},
                          {"--1", Outcome::Format, 0},
                          {"0x10", Outcome::Format, 0},
                          {"1 2", Outcome::Format, 0}};
    for (const Case& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(Attempt<int32_t>([&] { return TypeConverter::GetIntNum(c.text); }, &value), c.outcome)
            << c.text;
        if (c.outcome == Outcome::Ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // INT64_MAX has no exact double, so a reader that went through floating point would round it
    // to 2^63 and miss this value.
    EXPECT_EQ(TypeConverter::GetLongNum("9223372036854775807"), INT64_MAX);
    EXPECT_THROW(TypeConverter::GetLongNum("9223372036854775808"), engine::OverflowError);
}

TEST(TypeConverter, ParsesFloatsInInvariantNotation) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Digits may be missing on one side of the point (".5", "2.") but not on both. 1e-400 lies
    // below the smallest double and reads as 0 without an error. The words inf and nan and hex
    // floats are refused, although strtod would take them.
    const Case cases[] = {{"1.5", true, 1.5}, {"-2", true, -2},     {"3e4", true, 3e4},  {" +.5 ", true, 0.5},
                          {"2.", true, 2},    {"1E-2", true, 0.01}, {"1e-400", true, 0}, {"", false, 0},
                          {"1,5", false, 0},  {"abc", false, 0},    {"inf", false, 0},   {"nan", false, 0},
                          {"1e", false, 0},   {".", false, 0},      {"0x1p3", false, 0}};
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_DOUBLE_EQ(TypeConverter::GetDoubleNum(c.text), c.value) << c.text;
            // The expected double is narrowed first, so 0.01 is compared at float precision and
            // not with digits a float cannot keep.
            EXPECT_FLOAT_EQ(TypeConverter::GetFloatNum(c.text), static_cast<float>(c.value)) << c.text;
        } else {
            EXPECT_THROW(TypeConverter::GetDoubleNum(c.text), engine::FormatError) << c.text;
            EXPECT_THROW(TypeConverter::GetFloatNum(c.text), engine::FormatError) << c.text;
        }
    }
    // 1e39 is above the largest float, about 3.4e38, yet well within a double, so the range check
    // has to follow the target type. The next line covers the negative side for double.
    EXPECT_THROW(TypeConverter::GetFloatNum("1e39"), engine::OverflowError);
    EXPECT_THROW(TypeConverter::GetDoubleNum("-1e400"), engine::OverflowError);
}

TEST(TypeConverter, ParsesBooleansByWordOnly) {
    EXPECT_TRUE(TypeConverter::GetBoolValue("TRUE "));
    EXPECT_TRUE(TypeConverter::GetBoolValue(" tRuE"));
    EXPECT_FALSE(TypeConverter::GetBoolValue("False"));
    for (const char* text : {"1", "0", "", "yes", "true false"}) {
        EXPECT_THROW(TypeConverter::GetBoolValue(text), engine::FormatError) << text;
    }
}

// An empty cell is an empty list, not a list of one empty element. Within a non-empty cell, empty
// pieces are kept: strings accept them, numbers do not.
TEST(TypeConverter, SplitsListsAtHashes) {
    EXPECT_EQ(TypeConverter::GetIntListNum("1#2#3"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(TypeConverter::GetFloatListNum("3#-0.2"), (std::vector<float>{3.0f, -0.2f}));
    EXPECT_EQ(TypeConverter::GetLongListNum("-5"), (std::vector<int64_t>{-5}));
    EXPECT_EQ(TypeConverter::GetDoubleListNum("1.5#2"), (std::vector<double>{1.5, 2}));
    EXPECT_EQ(TypeConverter::GetBoolListNum("true#FALSE"), (std::vector<bool>{true, false}));
    // The list reader leaves <comma> untouched, whereas DOConvert<std::string> replaces it with a
    // real comma.
    EXPECT_EQ(TypeConverter::GetStringListNum("a##b<comma>"),
              (std::vector<std::string>{"a", "", "b<comma>"}));
    EXPECT_TRUE(TypeConverter::GetIntListNum("").empty());
    EXPECT_TRUE(TypeConverter::GetStringListNum("").empty());
    EXPECT_THROW(TypeConverter::GetIntListNum("1##2"), engine::FormatError);
    // A trailing '#' yields one more, empty piece, which then fails as an integer and takes the
    // whole list with it.
    EXPECT_THROW(TypeConverter::GetIntListNum("1#"), engine::FormatError);
}

// Empty text splits the types in two: strings and lists give an empty value, while int32_t, float
// and bool throw.
TEST(TypeConverter, ConvertsByFieldTypeAndRestoresCommasInStrings) {
    EXPECT_EQ(TypeConverter::DOConvert<std::string>("Hello<comma> world"), "Hello, world");
    EXPECT_EQ(TypeConverter::DOConvert<std::string>("<comma><comma>"), ",,");
    EXPECT_EQ(TypeConverter::DOConvert<std::string>(""), "");
    EXPECT_EQ(TypeConverter::DOConvert<int32_t>("12"), 12);
    EXPECT_EQ(TypeConverter::DOConvert<int64_t>("12"), 12);
    EXPECT_TRUE(TypeConverter::DOConvert<bool>("true"));
    EXPECT_TRUE(TypeConverter::DOConvert<std::vector<float>>("").empty());
    EXPECT_THROW(TypeConverter::DOConvert<int32_t>(""), engine::FormatError);
    EXPECT_THROW(TypeConverter::DOConvert<float>(""), engine::FormatError);
    EXPECT_THROW(TypeConverter::DOConvert<bool>(""), engine::FormatError);
}

TEST(TypeConverter, ReadsBigNumberCells) {
    // An empty cell is zero here, unlike an empty int, float or bool cell, which is an error.
    EXPECT_EQ(TypeConverter::GetBigNumber(""), BigNumber());
    EXPECT_TRUE(TypeConverter::GetBigNumber("").IsZero());
    EXPECT_EQ(TypeConverter::GetBigNumber("1.5#3"), BigNumber(1.5, 3));
    // Parts after the second are ignored, so "1.5#3#9" equals mantissa 1.5 with group 3. Without a
    // '#', the text goes by the rules of BigNumber::Parse.
    EXPECT_EQ(TypeConverter::GetBigNumber("1.5#3#9"), BigNumber(1.5, 3));
    EXPECT_EQ(TypeConverter::GetBigNumber("1000"), BigNumber::Parse("1000"));
    EXPECT_EQ(TypeConverter::DOConvert<BigNumber>("2.5K").ToString(), BigNumber::Parse("2.5K").ToString());
    EXPECT_THROW(TypeConverter::GetBigNumber("x#3"), engine::FormatError);
    EXPECT_THROW(TypeConverter::GetBigNumber("1.5#3.5"), engine::FormatError);

    // In a list '#' separates whole numbers, so "1K#20" is two entries; GetBigNumber reads the
    // same sign as the divider between mantissa and group.
    const std::vector<BigNumber> list = TypeConverter::GetBigNumberListNum("1K#20");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], BigNumber::Parse("1K"));
    EXPECT_EQ(list[1], BigNumber::Parse("20"));
    EXPECT_TRUE(TypeConverter::GetBigNumberListNum("").empty());
}

// A cell's size is bounded: an exponent group or a text past the documented range fails at once rather
// than costing minutes (or all memory) in a later sum.
TEST(TypeConverter, BigNumberCellsOutsideTheReadRangeAreRefused) {
    const int max = BigNumber::MaxReadGroup;
    EXPECT_EQ(TypeConverter::GetBigNumber("1#" + std::to_string(max)), BigNumber(1, max));
    EXPECT_EQ(TypeConverter::GetBigNumber("1#-" + std::to_string(max)), BigNumber(1, -max));
    // The first two groups still fit a 32-bit int, so it is the MaxReadGroup limit they break. max
    // + 1 is the first positive group refused.
    for (const std::string& cell :
         std::vector<std::string>{"1#2147483647", "1#-2147483647", "1#" + std::to_string(max + 1)}) {
        EXPECT_THROW(TypeConverter::GetBigNumber(cell), engine::OverflowError) << cell;
    }
    // Exactly MaxTextLength digits are read. One more is a FormatError, not an OverflowError:
    // length is treated as a matter of notation.
    const std::string longest(BigNumber::MaxTextLength, '9');
    EXPECT_FALSE(TypeConverter::GetBigNumber(longest).IsZero());
    EXPECT_THROW(TypeConverter::GetBigNumber(longest + "9"), engine::FormatError);
    EXPECT_THROW(TypeConverter::GetBigNumber(std::string(1000000, '7')), engine::FormatError);
    // Two good entries before the oversized one do not help; one bad piece fails the list.
    EXPECT_THROW(TypeConverter::GetBigNumberListNum("1#2#" + std::string(2000, '1')), engine::FormatError);
}

// An error quotes a long cell by its start and length, so a million-character cell makes a short line.
TEST(TypeConverter, ErrorsQuoteLongCellsShortly) {
    // A hand-written try is used because the message text is checked, which EXPECT_THROW does not
    // offer. FAIL covers the case where nothing is thrown.
    try {
        TypeConverter::GetIntNum(std::string(1000000, 'x'));
        FAIL() << "no error";
    } catch (const engine::FormatError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "'" + std::string(80, 'x') + "...' (1000000 characters) is not a 32-bit integer.");
    }
}
