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
    /// The supported language for the device's system language, or the run's language when one is named.
    static std::int32_t GetSystemLocale();
    /// Names the language the run is played in (negative: none). It stands in for the device's language,
    /// so a first-time player, who starts in the device's language, starts in it too.
    static void SetRunLocale(std::int32_t i);

private:
    static void RegisterReset();

    static inline std::int32_t currentLocale = 0;
    static inline std::int32_t runLocale = -1;
    static inline bool resetRegistered = false;
};

} // namespace game
