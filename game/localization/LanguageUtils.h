#pragma once

#include "localization/LanguageLocale.h"

#include <string>

namespace game {

/// Mappings of the device's system language.
class LanguageUtils {
public:
    /// The supported language closest to the system language (English when none fits).
    static LanguageLocale GetSystemLocale();
    /// The two-letter code of the system language ("FR"); "EN" for the Chinese variants and unknown ones.
    static std::string Get2LetterISOCodeFromSystemLanguage();
};

} // namespace game
