#include "localization/LanguageUtils.h"

#include "engine/platform/DeviceInfo.h"

#include <array>

namespace game {

using engine::SystemLanguage;

LanguageLocale LanguageUtils::GetSystemLocale() {
    switch (engine::DeviceInfo::Language()) {
    case SystemLanguage::French:
        return LanguageLocale::fr;
    case SystemLanguage::German:
        return LanguageLocale::de;
    case SystemLanguage::Spanish:
        return LanguageLocale::es;
    case SystemLanguage::Japanese:
        return LanguageLocale::jp;
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return LanguageLocale::zh;
    default:
        return LanguageLocale::en;
    }
}

std::string LanguageUtils::Get2LetterISOCodeFromSystemLanguage() {
    // In the order of SystemLanguage up to Vietnamese. Hungarian gives "EN" and Indonesian the old "IN",
    // as the codes reported so far have it.
    static constexpr std::array<const char*, 40> codes{
        "AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL", "EN", "ET", "FO", "FI",
        "FR", "DE", "EL", "IW", "EN", "IS", "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL",
        "PT", "RO", "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI"};
    const auto index = static_cast<std::size_t>(engine::DeviceInfo::Language());
    return index < codes.size() ? codes[index] : "EN";
}

} // namespace game
