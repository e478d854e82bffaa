#pragma once

// The stored-value form of TypeConverter::DOConvert, kept apart so the header reads as a list of rules.

#include "engine/core/Errors.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace detail {

template <typename T> T NarrowInteger(long double number) {
    // Numbers are rounded half to even before narrowing, as the standard numeric conversion does.
    const long double rounded = std::nearbyint(number);
    if (!(rounded >= static_cast<long double>(std::numeric_limits<T>::min()) &&
          rounded <= static_cast<long double>(std::numeric_limits<T>::max()))) {
        throw engine::OverflowError("Value was either too large or too small for the integer type.");
    }
    return static_cast<T>(rounded);
}

inline std::string NumberText(const nlohmann::json& value) {
    if (value.is_number_float()) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
        return std::string(buffer, result.ptr);
    }
    return value.dump();
}

} // namespace detail

template <typename T, typename Json>
requires std::same_as<Json, nlohmann::json> T TypeConverter::DOConvert(const Json& value) {
    const nlohmann::json& stored = value;
    if (stored.is_null()) {
        throw engine::NullReferenceError("Cannot convert a null stored.");
    }
    if (stored.is_string()) {
        if constexpr (IsCellType<T>) {
            return DOConvert<T>(std::string_view(stored.get_ref<const std::string&>()));
        } else {
            return T{};
        }
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (stored.is_boolean()) {
            return stored.get<bool>();
        }
        if (stored.is_number()) {
            return stored.get<double>() != 0.0;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (stored.is_boolean()) {
            return stored.get<bool>() ? 1 : 0;
        }
        if (stored.is_number_integer() && !stored.is_number_unsigned()) {
            const int64_t number = stored.get<int64_t>();
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
                throw engine::OverflowError("Value was either too large or too small for the integer type.");
            }
            return static_cast<T>(number);
        }
        if (stored.is_number()) {
            return detail::NarrowInteger<T>(stored.get<long double>());
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (stored.is_boolean()) {
            return stored.get<bool>() ? T(1) : T(0);
        }
        if (stored.is_number()) {
            return static_cast<T>(stored.get<double>());
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (stored.is_boolean()) {
            return stored.get<bool>() ? "True" : "False";
        }
        if (stored.is_number()) {
            return detail::NumberText(stored);
        }
    }
    // Arrays, objects and kinds with no conversion to T are an invalid cast: T's default.
    return T{};
}

} // namespace game
