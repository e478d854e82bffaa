#pragma once

#include "engine/core/Errors.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

/// One named value of an enumeration.
template <typename T> struct EnumEntry {
    T value;
    std::string_view name;
};

/// The names and values of an enumeration, for `CEnumUtils`. Specialise it beside the enumeration:
/// `template <> struct EnumTraits<Mode> { static constexpr EnumEntry<Mode> entries[] = {{Mode::A, "A"}}; };`
template <typename T> struct EnumTraits;

/// An enumeration with an `EnumTraits` table.
template <typename T>
concept TabledEnum = std::is_enum_v<T> && requires {
    { EnumTraits<T>::entries[0].name } -> std::convertible_to<std::string_view>;
};

/// Operations on enumerations through their traits tables.
class CEnumUtils {
public:
    /// Every value of T, in ascending order of value.
    template <TabledEnum T> static std::vector<T> GetValues() {
        std::vector<T> values;
        for (const EnumEntry<T>& entry : EnumTraits<T>::entries) {
            values.push_back(entry.value);
        }
        std::stable_sort(values.begin(), values.end(), [](T a, T b) {
            using U = std::underlying_type_t<T>;
            return static_cast<U>(a) < static_cast<U>(b);
        });
        return values;
    }

    /// Number of named values of T.
    template <TabledEnum T> static int GetLength() {
        return static_cast<int>(std::size(EnumTraits<T>::entries));
    }

    /// The value named `aVal`, ignoring case; throws `ArgumentError` when T has no such name.
    template <TabledEnum T> static T Parse(std::string_view aVal) {
        for (const EnumEntry<T>& entry : EnumTraits<T>::entries) {
            if (EqualsIgnoreCase(entry.name, aVal)) {
                return entry.value;
            }
        }
        throw engine::ArgumentError("Requested value '" + std::string(aVal) + "' was not found.", "");
    }

    /// `aDefault` for an empty text, else the value named exactly `aVal`, or `aDefault` when there is none.
    template <TabledEnum T> static T Parse(std::string_view aVal, T aDefault) {
        if (aVal.empty()) {
            return aDefault;
        }
        T result{};
        TryParse(aVal, result, aDefault);
        return result;
    }

    /// Sets `aReturn` to the value named exactly `aVal` and returns true; else sets it to `aDefault`.
    template <TabledEnum T> static bool TryParse(std::string_view aVal, T& aReturn, T aDefault) {
        aReturn = aDefault;
        for (const EnumEntry<T>& entry : EnumTraits<T>::entries) {
            if (entry.name == aVal) {
                aReturn = entry.value;
                return true;
            }
        }
        return false;
    }

    /// `TryParse` with T's zero value as the default.
    template <TabledEnum T> static bool TryParse(std::string_view aVal, T& aReturn) {
        return TryParse(aVal, aReturn, T{});
    }

private:
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }
};

} // namespace game
