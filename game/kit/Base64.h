#pragma once

#include <string>
#include <string_view>

namespace game {

/// Standard Base64 with "=" padding, the one codec of saves and backend answers.
class Base64 {
public:
    enum class Mode {
        /// Canonical padded text only: saves are written by us, so anything else is damage.
        Strict,
        /// White space between the groups is skipped first, as in the line-broken output of `openssl enc`.
        Lenient,
    };

    /// The Base64 text of `bytes`.
    static std::string Encode(std::string_view bytes);
    /// The bytes `text` encodes; text that is not Base64 in `mode` fails with `FormatError`.
    static std::string Decode(std::string_view text, Mode mode = Mode::Strict);
};

} // namespace game
