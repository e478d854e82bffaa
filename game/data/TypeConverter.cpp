/*
 * Parses cell text without regard to the process locale. The public scalar readers go through
 * `ParseInteger` and `ParseFloat`, which trim the cell, check its whole shape and only then
 * convert, so trailing junk is refused rather than dropped. The list readers hand each "#" piece
 * to the matching scalar reader through `SplitList`, so a bad piece fails the whole list. Errors
 * quote the text as it was passed in, before trimming.
 */
#include "data/TypeConverter.h"

#include "engine/core/Errors.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace game {

namespace {

bool IsWhiteSpace(char c) {
    // The range from tab to carriage return covers codes 9 to 13: tab, line feed, vertical tab,
    // form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Narrows the view without copying, so the result lives only as long as the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A cell as errors quote it: whole when short, else its start and its length.
std::string Quoted(std::string_view value) {
    // Keeps a huge cell from flooding the message: a 200-character cell shows its first 80
    // characters and then its length.
    constexpr std::size_t Longest = 80;
    if (value.size() <= Longest) {
        return "'" + std::string(value) + "'";
    }
    return "'" + std::string(value.substr(0, Longest)) + "...' (" + std::to_string(value.size()) +
           " characters)";
}

[[noreturn]] void ThrowFormat(std::string_view value, const char* kind) {
    throw engine::FormatError(Quoted(value) + " is not " + kind + ".");
}

// `std::from_chars` takes a leading "-" but no "+", so a plus is cut off while a minus stays and
// is only skipped by the digit check. " +42 " is parsed as "42"; "-7" keeps its sign with
// `digitsStart` 1.
template <typename Int> Int ParseInteger(std::string_view value, const char* kind) {
    std::string_view text = Trim(value);
    size_t digitsStart = 0;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '-') {
        digitsStart = 1;
    }
    // Catches the empty cell and a lone sign: "-" has size 1, equal to `digitsStart`.
    if (text.size() == digitsStart) {
        ThrowFormat(value, kind);
    }
    // `std::from_chars` would stop quietly at the first non-digit and read "12x" as 12. After this
    // scan the only failure left is a number out of range, which is why `end` goes unused.
    for (size_t i = digitsStart; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            ThrowFormat(value, kind);
        }
    }
    Int result{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error == std::errc::result_out_of_range) {
        throw engine::OverflowError(Quoted(value) + " is too large or too small for " + kind + ".");
    }
    return result;
}

// Digits with an optional fraction and exponent: "1.5", "-2", ".5", "3e4". No "inf", "nan" or hex.
bool IsDecimalNumber(std::string_view text) {
    size_t i = 0;
    // Counts digits on both sides of the point together, so ".5" and "5." pass while "." alone
    // does not.
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        // An exponent mark needs at least one digit after it: "3e4" passes, "3e" and "3e+" do not.
        if (i == exponentStart) {
            return false;
        }
    }
    return i == text.size();
}

// The sign is taken off first and put back at the end, so the shape check and the range test below
// see only a magnitude. Just one sign is removed, so "+-5" fails the shape check.
template <typename Float> Float ParseFloat(std::string_view value, const char* kind) {
    std::string_view text = Trim(value);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!IsDecimalNumber(text)) {
        ThrowFormat(value, kind);
    }
    Float result{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // `result` is still zero here, as `std::from_chars` leaves it untouched on a range error. Read
    // as a float, "1e50" exceeds the largest float and throws, while "1e-60" is merely too small
    // and becomes 0.
    if (error == std::errc::result_out_of_range) {
        // from_chars reports both overflow and underflow; the C-locale parser tells them apart.
        static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        // The C parser needs a terminating null, which a view into a larger text does not promise.
        const std::string copy(text);
        const long double magnitude = strtold_l(copy.c_str(), nullptr, cLocale);
        // The infinity test covers magnitudes beyond even long double; the comparison covers those
        // that fit long double but not the target type.
        if (std::isinf(magnitude) || magnitude > std::numeric_limits<Float>::max()) {
            throw engine::OverflowError(Quoted(value) + " is too large for " + kind + ".");
        }
        result = static_cast<Float>(magnitude);
    }
    return negative ? -result : result;
}

// A cell with n separators yields n + 1 pieces, empty ones included: "1##2" gives "1", "" and "2".
// The converter decides about the empty piece: the integer, float and boolean readers refuse it,
// strings keep it and a big number reads it as zero.
template <typename Element, typename Convert>
std::vector<Element> SplitList(std::string_view values, Convert convert) {
    std::vector<Element> list;
    if (values.empty()) {
        return list;
    }
    size_t start = 0;
    while (true) {
        const size_t hash = values.find('#', start);
        // With no further separator, the count is npos and `substr` takes the rest of the text.
        list.push_back(convert(values.substr(start, hash == std::string_view::npos ? hash : hash - start)));
        if (hash == std::string_view::npos) {
            return list;
        }
        start = hash + 1;
    }
}

// Folds only `text`, and only ASCII letters, so `word` must be given in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

int32_t TypeConverter::GetIntNum(std::string_view value) {
    return ParseInteger<int32_t>(value, "a 32-bit integer");
}

int64_t TypeConverter::GetLongNum(std::string_view value) {
    return ParseInteger<int64_t>(value, "a 64-bit integer");
}

float TypeConverter::GetFloatNum(std::string_view value) {
    return ParseFloat<float>(value, "a number");
}

double TypeConverter::GetDoubleNum(std::string_view value) {
    return ParseFloat<double>(value, "a number");
}

bool TypeConverter::GetBoolValue(std::string_view value) {
    std::string_view text = Trim(value);
    // `Trim` does not count null characters as white space, so trailing ones are removed in a step
    // of their own.
    while (!text.empty() && text.back() == '\0') {
        text.remove_suffix(1);
    }
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        return false;
    }
    ThrowFormat(value, "a boolean (true or false)");
}

// In the "#" form the first piece is the number and the second its exponent group: "1.5#2" becomes
// `BigNumber(1.5, 2)`. The group is read and range-checked before the number, so a bad group is
// reported first.
BigNumber TypeConverter::GetBigNumber(std::string_view values) {
    if (values.empty()) {
        return BigNumber();
    }
    const size_t hash = values.find('#');
    if (hash == std::string_view::npos) {
        return BigNumber::Parse(std::string(values));
    }
    const size_t secondEnd = values.find('#', hash + 1);
    // Ends at a second "#" if there is one; whatever follows it is not read.
    const std::string_view second =
        values.substr(hash + 1, secondEnd == std::string_view::npos ? secondEnd : secondEnd - hash - 1);
    const int group = GetIntNum(second);
    if (group > BigNumber::MaxReadGroup || group < -BigNumber::MaxReadGroup) {
        throw engine::OverflowError(Quoted(values) + " names exponent group " + std::to_string(group) +
                                    "; groups run from " + std::to_string(-BigNumber::MaxReadGroup) + " to " +
                                    std::to_string(BigNumber::MaxReadGroup) + ".");
    }
    return BigNumber(GetDoubleNum(values.substr(0, hash)), group);
}

std::vector<int32_t> TypeConverter::GetIntListNum(std::string_view values) {
    // Each piece is trimmed on its own, so "1 # 2" reads as 1 and 2.
    return SplitList<int32_t>(values, GetIntNum);
}

std::vector<int64_t> TypeConverter::GetLongListNum(std::string_view values) {
    return SplitList<int64_t>(values, GetLongNum);
}

std::vector<float> TypeConverter::GetFloatListNum(std::string_view values) {
    return SplitList<float>(values, GetFloatNum);
}

std::vector<double> TypeConverter::GetDoubleListNum(std::string_view values) {
    return SplitList<double>(values, GetDoubleNum);
}

std::vector<bool> TypeConverter::GetBoolListNum(std::string_view values) {
    return SplitList<bool>(values, GetBoolValue);
}

std::vector<std::string> TypeConverter::GetStringListNum(std::string_view values) {
    // Pieces keep a literal "<comma>", unlike a single string converted through `DOConvert`.
    return SplitList<std::string>(values, [](std::string_view piece) { return std::string(piece); });
}

std::vector<BigNumber> TypeConverter::GetBigNumberListNum(std::string_view values) {
    // The list split uses up every "#", so a piece can never have the number-and-group form: "1#2"
    // is two numbers here, but 1 with group 2 in `GetBigNumber`.
    return SplitList<BigNumber>(values, GetBigNumber);
}

// Copies the stretches between matches and resumes after each one: "a<comma>b" becomes "a,b". The
// result is never longer than the input, so the one reservation is enough.
std::string TypeConverter::ReplaceCommaWord(std::string_view value) {
    static constexpr std::string_view word = "<comma>";
    std::string text;
    text.reserve(value.size());
    size_t start = 0;
    while (true) {
        const size_t found = value.find(word, start);
        if (found == std::string_view::npos) {
            text.append(value.substr(start));
            return text;
        }
        text.append(value.substr(start, found - start));
        text.push_back(',');
        start = found + word.size();
    }
}

} // namespace game
