#pragma once

#include <string>

namespace game {

/// Texts of the localization table in the current language.
class LocalizedExt {
public:
    /// The text of `key` in the current language, even when that cell is empty; `returnOnDefault` for an
    /// empty key, a key without a row, or a language without a column.
    static std::string ToLocalizedString(const std::string& key, const std::string& returnOnDefault);
};

} // namespace game
