#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One argument of `Format`: an integer, a floating-point number, a flag or a text.
/// A text argument only borrows its characters, for the duration of the call.
class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            this->value = static_cast<std::int64_t>(value);
        } else {
            this->value = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : value(std::string_view(value ? "True" : "False")) {}
    FormatArg(char value) : value(value) {}
    FormatArg(float value) : value(value) {}
    FormatArg(double value) : value(value) {}
    FormatArg(const char* value) : value(std::string_view(value)) {}
    FormatArg(std::string_view value) : value(value) {}
    FormatArg(const std::string& value) : value(std::string_view(value)) {}

    using Value = std::variant<std::int64_t, std::uint64_t, float, double, char, std::string_view>;
    const Value& Get() const { return value; }

private:
    Value value;
};

/// Fills the placeholders of `format` with `args`: "{index[,alignment][:specifier]}", "{{" and "}}" for
/// braces. Numbers use the invariant culture ("." for decimals, "," for groups) whatever the process locale
/// is. Specifiers: none (shortest round-trip form), "D<n>" (integers, zero-padded), "F<n>" (fixed decimals, 2
/// by default), "N<n>" (fixed decimals with digit groups, 2 by default). A specifier on a text is ignored. A
/// malformed format, a missing argument or an unknown specifier throws `FormatError`.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

/// `FormatList` over the arguments given.
template <typename... Args> std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

/// One value in a numeric format specifier ("D2", "F1", "N0", or empty for the default form).
std::string FormatValue(const FormatArg& value, std::string_view spec = {});

} // namespace engine
