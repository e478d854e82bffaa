/*
 * Keeps three copies of the language in step: the manager's own, the static one in `Localization`
 * and the profile's.
 */
#include "localization/LocalizationManager.h"

#include "data/CommonDataCollection.h"
#include "localization/Localization.h"

namespace game {

LocalizationManager::LocalizationManager() : _CurrentLang(Localization::CurrentLocaleAlias()) {}

void LocalizationManager::Awake() {
    Localization::SetLocale(CommonDataCollection::LanguageLocale());
    _CurrentLang = Localization::CurrentLocaleAlias();
}

void LocalizationManager::SetLocale(std::int32_t i) {
    if (i < 0) {
        // Resolved here so the profile stores a real index, not -1.
        i = Localization::GetSystemLocale();
    }
    _CurrentLang = static_cast<LanguageLocale>(i);
    Localization::SetLocale(i);
    CommonDataCollection::SetLanguageLocale(i);
    // Raised last, so callbacks already read the new language.
    txtUpdateEvents.Invoke();
}

void LocalizationManager::UpdateLocale() {
    Localization::SetLocale(static_cast<std::int32_t>(_CurrentLang));
    txtUpdateEvents.Invoke();
}

} // namespace game
