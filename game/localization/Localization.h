#pragma once

#include "localization/LanguageLocale.h"

#include <cstdint>

namespace game {

/// The current language of the game's texts (English at launch).
class Localization {
public:
    static std::int32_t CurrentLocale() { return currentLocale; }
    static LanguageLocale CurrentLocaleAlias() { return static_cast<LanguageLocale>(currentLocale); }
    /// Sets the language; a negative value picks the device's language.
    static void SetLocale(std::int32_t i);
    /// The supported language for the device's system language.
    static std::int32_t GetSystemLocale();

private:
    static inline std::int32_t currentLocale = 0;
    static inline bool resetRegistered = false;
};

} // namespace game
