/*
 * Finds a key's row in the localization table and picks the column of the static current language,
 * with the caller's fallback text when either is lacking.
 */
#include "localization/LocalizedExt.h"

#include "data/AutoCsvReaderManager.h"
#include "localization/Localization.h"

namespace game {

std::string LocalizedExt::ToLocalizedString(const std::string& key, const std::string& returnOnDefault) {
    if (key.empty()) {
        return returnOnDefault;
    }
    const auto& table = AutoCsvReaderManager::Instance().LocalizationCSVAutoModelDic();
    const auto row = table.find(key);
    if (row == table.end()) {
        return returnOnDefault;
    }
    const LocalizationCSVAutoModel& m = row->second;
    switch (Localization::CurrentLocaleAlias()) {
    case LanguageLocale::en:
        return m.en;
    case LanguageLocale::zh:
        return m.zh;
    case LanguageLocale::fr:
        return m.fr;
    case LanguageLocale::de:
        return m.de;
    case LanguageLocale::es:
        return m.es;
    case LanguageLocale::jp:
        return m.jp;
    }
    // Reached when the index lies outside 0 to 5: 7, for example, passes the enum cast and matches
    // no case.
    return returnOnDefault;
}

} // namespace game
