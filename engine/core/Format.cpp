/*
 * Turns values into text and fills numbered placeholders, independent of the process locale.
 * FormatList scans the format once from left to right, copies literal text, and hands each
 * placeholder's argument and specifier to FormatValue, which picks a path by the stored type.
 * Numbers have their specifier parsed first, then go through the integer or floating-point path;
 * fixed decimals and digit grouping work on the finished digit string, not on the value. Nothing
 * is kept between calls, and malformed input ends in a FormatError rather than partial text.
 */
#include "engine/core/Format.h"

#include "engine/core/Errors.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

struct Spec {
    char kind = '\0'; // '\0' default, 'D', 'F' or 'N'
    // -1 means that no precision was given: D then pads nothing, while F and N fall back to 2
    // decimals.
    int precision = -1;
};

// Accepts an empty text or one letter, in either case, with an optional number after it. The whole
// rest must parse, so "F2x" throws.
Spec ParseSpec(std::string_view text) {
    Spec spec;
    if (text.empty()) {
        return spec;
    }
    const char letter = static_cast<char>(text[0] & ~0x20); // upper case
    if (letter != 'D' && letter != 'F' && letter != 'N') {
        throw FormatError(kBadSpecifier);
    }
    spec.kind = letter;
    const std::string_view digits = text.substr(1);
    if (!digits.empty()) {
        int precision = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
        // The limit of 99 also bounds the fixed-size buffer in FixedDecimals: the largest double
        // has 309 digits before the point, so sign, point and 100 decimals still fit in 512
        // characters.
        if (error != std::errc() || end != digits.data() + digits.size() || precision > 99) {
            throw FormatError(kBadSpecifier);
        }
        spec.precision = precision;
    }
    return spec;
}

// Puts a comma before each group of three integer digits, leaving the sign and the decimals alone:
// "-1234567.89" becomes "-1,234,567.89".
void InsertGroups(std::string& number) {
    const std::size_t start = number.starts_with('-') ? 1 : 0;
    std::size_t end = number.find('.');
    if (end == std::string::npos) {
        end = number.size();
    }
    // Going from right to left keeps the positions still to visit valid, since an insertion shifts
    // only what follows it. The strict comparison avoids a comma in front of the first digit.
    for (std::size_t i = end; i > start + 3; i -= 3) {
        number.insert(i - 3, 1, ',');
    }
}

// The sign travels apart from the magnitude so that padding counts digits only: -5 with D3 gives
// "-005". F and N append zeros as decimals, so 1234 with N gives "1,234.00".
std::string FormatInteger(bool negative, std::uint64_t magnitude, const Spec& spec) {
    // The largest 64-bit magnitude has 20 digits. to_chars writes no terminator, so the string is
    // built from the end pointer.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string digits(buffer, end);
    if (spec.kind == 'D' && spec.precision > static_cast<int>(digits.size())) {
        digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
    }
    std::string result = negative ? "-" + digits : digits;
    if (spec.kind == 'F' || spec.kind == 'N') {
        if (spec.kind == 'N') {
            InsertGroups(result);
        }
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        if (decimals > 0) {
            result += '.';
            result.append(static_cast<std::size_t>(decimals), '0');
        }
    }
    return result;
}

// Whether |value| lies exactly halfway between two numbers of `decimals` decimals: its binary fraction
// then has exactly decimals + 1 decimal digits, the last being 5.
bool IsDecimalTie(double value, int decimals) {
    if (value == 0.0 || !std::isfinite(value)) {
        return false;
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // A double has 53 significant bits, so scaling the fraction by 2^53 gives an exact integer.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // Trailing zero bits carry no information, so this is the number of binary places really used.
    // For 0.125 the exponent is -2 and the mantissa 2^52, giving 53 + 2 - 52 = 3, a tie at 2
    // decimals.
    const int fractionBits = 53 - exponent - std::countr_zero(mantissa);
    return fractionBits == decimals + 1;
}

// Adds one to the last digit of a decimal text and carries leftwards past the point. "9.99" turns
// into "0.00" and then gains a leading 1 to read "10.00"; with a minus sign the 1 goes in after
// the sign.
void IncrementMagnitude(std::string& number) {
    for (std::size_t i = number.size(); i-- > 0;) {
        char& digit = number[i];
        if (digit == '.') {
            continue;
        }
        if (digit == '-') {
            number.insert(i + 1, 1, '1');
            return;
        }
        if (digit != '9') {
            ++digit;
            return;
        }
        digit = '0';
    }
    number.insert(0, 1, '1');
}

// Fixed decimals of the exact binary value, halves rounded away from zero.
std::string FixedDecimals(double value, int decimals) {
    char buffer[512];
    // to_chars rounds an exact half to the even digit, so ties are handled here: 0.125 at 2
    // decimals is printed in full, cut to "0.12" and raised to "0.13". Other values have a nearest
    // neighbour and need no help.
    if (IsDecimalTie(value, decimals)) {
        auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals + 1);
        std::string number(buffer, end - 1); // drop the final 5
        // At 0 decimals the cut leaves a bare point: 2.5 becomes "2.", then "2", then "3".
        if (number.ends_with('.')) {
            number.pop_back();
        }
        IncrementMagnitude(number);
        return number;
    }
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, end);
}

// The shortest text that reads back as the same value; scientific notation beyond `maxDigits` digits
// before the point or below 0.0001.
template <typename Float> std::string ShortestForm(Float value, int maxDigits) {
    char buffer[64];
    // The scientific form yields the shortest digits and the exponent separately; the code below
    // only places the point. The value must be finite, or there would be no 'e' to find.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    const bool negative = text.starts_with('-');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    // from_chars rejects a leading plus sign, so it is skipped.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    // The number of digits before the point; zero or less means that zeros follow the point first.
    // 1500 is "1.5e+03", so the digits are "15" and the scale is 4.
    const int scale = exponent + 1;
    std::string result = negative ? "-" : "";
    if (scale > maxDigits || scale < -3) {
        result += digits[0];
        if (digits.size() > 1) {
            result += '.';
            result.append(digits, 1);
        }
        result += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits, as in "1E-05".
        if (magnitude < 10) {
            result += '0';
        }
        result += std::to_string(magnitude);
    } else if (scale <= 0) {
        result += "0.";
        // 0.00015 has digits "15" and scale -3, giving "0." + "000" + "15".
        result.append(static_cast<std::size_t>(-scale), '0');
        result += digits;
    } else if (static_cast<int>(digits.size()) <= scale) {
        result += digits;
        result.append(static_cast<std::size_t>(scale) - digits.size(), '0');
    } else {
        result.append(digits, 0, static_cast<std::size_t>(scale));
        result += '.';
        result.append(digits, static_cast<std::size_t>(scale));
    }
    return result;
}

template <typename Float> std::string FormatFloat(Float value, const Spec& spec) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    switch (spec.kind) {
    case 'D':
        throw FormatError(kBadSpecifier);
    case 'F':
    case 'N': {
        std::string number =
            FixedDecimals(static_cast<double>(value), spec.precision < 0 ? 2 : spec.precision);
        if (spec.kind == 'N') {
            InsertGroups(number);
        }
        return number;
    }
    default:
        // The value keeps its own type here: as a float 0.1f gives "0.1", but widened it would
        // need many more digits to read back.
        return ShortestForm(value, std::is_same_v<Float, float> ? 7 : 15);
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') {
        ++i;
    }
}

// Reads at least one digit and leaves `i` on the first character after the number.
int ReadNumber(std::string_view format, std::size_t& i) {
    if (i >= format.size() || !IsDigit(format[i])) {
        throw FormatError(kBadFormat);
    }
    int number = 0;
    while (i < format.size() && IsDigit(format[i])) {
        number = number * 10 + (format[i] - '0');
        // Checking after each digit stops the number long before an int could overflow.
        if (number > 1000000) {
            throw FormatError(kBadFormat);
        }
        ++i;
    }
    return number;
}

} // namespace

std::string FormatValue(const FormatArg& value, std::string_view spec) {
    // Only the number branches parse the specifier, so even an unknown one on a text does not
    // throw.
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                const bool negative = v < 0;
                // Negating in unsigned arithmetic also works for the smallest int64, whose
                // magnitude does not fit in an int64.
                const std::uint64_t magnitude =
                    negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
                return FormatInteger(negative, magnitude, ParseSpec(spec));
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                return FormatInteger(false, v, ParseSpec(spec));
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return FormatFloat(v, ParseSpec(spec));
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, v); // texts ignore the specifier
            } else {
                return std::string(v);
            }
        },
        value.Get());
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string result;
    result.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result += '}';
                i += 2;
                continue;
            }
            throw FormatError(kBadFormat);
        }
        if (c != '{') {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            result += '{';
            i += 2;
            continue;
        }
        // From here `i` moves through one placeholder: index, optional alignment, optional
        // specifier, closing brace. "{0,-6:F1}" with 2.25 gives "2.3" followed by three spaces.
        ++i;
        const int index = ReadNumber(format, i);
        SkipSpaces(format, i);
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            const bool left = i < format.size() && format[i] == '-';
            if (left) {
                ++i;
            }
            alignment = ReadNumber(format, i) * (left ? -1 : 1);
            SkipSpaces(format, i);
        }
        std::string_view spec;
        if (i < format.size() && format[i] == ':') {
            const std::size_t start = ++i;
            // Stopping at an opening brace too makes a nested one fail the check for the closing
            // brace below.
            while (i < format.size() && format[i] != '}' && format[i] != '{') {
                ++i;
            }
            spec = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}') {
            throw FormatError(kBadFormat);
        }
        ++i;
        if (index >= static_cast<int>(args.size())) {
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        }
        const std::string text = FormatValue(args[static_cast<std::size_t>(index)], spec);
        // A minimum width counted in chars: longer text is never cut. Positive alignment pads on
        // the left, negative on the right.
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        if (alignment > 0 && text.size() < width) {
            result.append(width - text.size(), ' ');
        }
        result += text;
        if (alignment < 0 && text.size() < width) {
            result.append(width - text.size(), ' ');
        }
    }
    return result;
}

} // namespace engine
