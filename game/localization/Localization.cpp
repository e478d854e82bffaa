#include "localization/Localization.h"

#include "engine/core/StaticResets.h"
#include "localization/LanguageUtils.h"

namespace game {

void Localization::SetLocale(std::int32_t i) {
    if (!resetRegistered) {
        resetRegistered = true;
        engine::StaticResets::Register([] {
            currentLocale = 0;
            resetRegistered = false;
        });
    }
    if (i < 0) {
        i = GetSystemLocale();
    }
    currentLocale = i;
}

std::int32_t Localization::GetSystemLocale() {
    return static_cast<std::int32_t>(LanguageUtils::GetSystemLocale());
}

} // namespace game
