/*
 * Keeps one language index for the whole process, plus an optional run language that replaces the
 * device's when `SetLocale` gets a negative index.
 */
#include "localization/Localization.h"

#include "engine/core/StaticResets.h"
#include "localization/LanguageUtils.h"

namespace game {

void Localization::RegisterReset() {
    if (!resetRegistered) {
        resetRegistered = true;
        // The flag is cleared with the values, so the next setter call registers again.
        engine::StaticResets::Register([] {
            currentLocale = 0;
            runLocale = -1;
            resetRegistered = false;
        });
    }
}

void Localization::SetLocale(std::int32_t i) {
    RegisterReset();
    if (i < 0) {
        i = GetSystemLocale();
    }
    currentLocale = i;
}

std::int32_t Localization::GetSystemLocale() {
    return runLocale >= 0 ? runLocale : static_cast<std::int32_t>(LanguageUtils::GetSystemLocale());
}

void Localization::SetRunLocale(std::int32_t i) {
    RegisterReset();
    runLocale = i < 0 ? -1 : i;
}

} // namespace game
