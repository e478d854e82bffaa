#pragma once

#include "kit/BigNumber.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// Turns table cells into typed values, always with the invariant culture (decimal point ".").
///
/// Scalars fail with `FormatError` (or `OverflowError` for integers out of range); a list is its
/// elements joined by "#" and an empty cell is an empty list.
class TypeConverter {
public:
    /// Whether a table cell can fill a field of type T (the types `DOConvert` knows, strings included).
    template <typename T>
    static constexpr bool IsCellType =
        std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, double> ||
        std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, std::vector<int32_t>> ||
        std::is_same_v<T, std::vector<double>> || std::is_same_v<T, std::vector<int64_t>> ||
        std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<bool>> ||
        std::is_same_v<T, std::vector<std::string>> || std::is_same_v<T, BigNumber> ||
        std::is_same_v<T, std::vector<BigNumber>> || std::is_same_v<T, std::string>;

    /// The cell text as a T, by the first matching conversion; a string gets "<comma>" turned into ",".
    template <typename T> static T DOConvert(std::string_view value) {
        static_assert(IsCellType<T>, "no conversion from a table cell to this type");
        if constexpr (std::is_same_v<T, int32_t>) {
            return GetIntNum(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return GetBoolValue(value);
        } else if constexpr (std::is_same_v<T, double>) {
            return GetDoubleNum(value);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return GetLongNum(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return GetFloatNum(value);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            return GetIntListNum(value);
        } else if constexpr (std::is_same_v<T, std::vector<double>>) {
            return GetDoubleListNum(value);
        } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
            return GetLongListNum(value);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            return GetFloatListNum(value);
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            return GetBoolListNum(value);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            return GetStringListNum(value);
        } else if constexpr (std::is_same_v<T, BigNumber>) {
            return GetBigNumber(value);
        } else if constexpr (std::is_same_v<T, std::vector<BigNumber>>) {
            return GetBigNumberListNum(value);
        } else {
            return ReplaceCommaWord(value);
        }
    }

    /// A stored value as a T: strings go through the cell conversion, numbers and booleans convert
    /// between each other (integers checked for overflow), other kinds give T's default.
    /// A null value fails with `NullReferenceError`.
    template <typename T, typename Json>
    requires std::same_as<Json, nlohmann::json>
    static T DOConvert(const Json& value);

    /// 32-bit integer: optional white space and sign around decimal digits.
    static int32_t GetIntNum(std::string_view value);
    /// 64-bit integer: optional white space and sign around decimal digits.
    static int64_t GetLongNum(std::string_view value);
    /// 32-bit float: "1.5", "-2", "3e4", with optional white space.
    static float GetFloatNum(std::string_view value);
    /// 64-bit float: "1.5", "-2", "3e4", with optional white space.
    static double GetDoubleNum(std::string_view value);
    /// "true" or "false" in any letter case, white space around ignored.
    static bool GetBoolValue(std::string_view value);
    /// Empty text is zero; "n#d" is `BigNumber(n, d)` with d within +-`BigNumber::MaxReadGroup` (else
    /// OverflowError); any other text goes through `BigNumber::Parse`.
    static BigNumber GetBigNumber(std::string_view values);

    /// "1#2#3" as 32-bit integers.
    static std::vector<int32_t> GetIntListNum(std::string_view values);
    /// "1#2#3" as 64-bit integers.
    static std::vector<int64_t> GetLongListNum(std::string_view values);
    /// "1.5#2" as 32-bit floats.
    static std::vector<float> GetFloatListNum(std::string_view values);
    /// "1.5#2" as 64-bit floats.
    static std::vector<double> GetDoubleListNum(std::string_view values);
    /// "true#false" as booleans.
    static std::vector<bool> GetBoolListNum(std::string_view values);
    /// "a##b" as three strings, taken as written.
    static std::vector<std::string> GetStringListNum(std::string_view values);
    /// "1K#2M" as big numbers, each piece through `BigNumber::Parse`.
    static std::vector<BigNumber> GetBigNumberListNum(std::string_view values);

    /// The text with every "<comma>" replaced by ",".
    static std::string ReplaceCommaWord(std::string_view value);
};

} // namespace game

#include "data/TypeConverter.inl"
