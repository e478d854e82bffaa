/*
 * Checks how the system locale is turned into a two-letter code and into one of the supported
 * languages. The two results are separate, so a language can have a code of its own and still fall
 * back to English. Each case runs under a LocaleOverride, and the profile must report a code from
 * the system language too.
 */
#include "localization/LanguageUtils.h"
#include "data/CommonDataCollection.h"

#include "support/LocaleOverride.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace game {
namespace {

using testsupport::LocaleOverride;

struct LanguageCase {
    const char* locale;
    const char* code;
    LanguageLocale supported;
};

TEST(LanguageUtils, MapsTheSystemLanguage) {
    // Korean keeps its code KO but falls back to en, whereas zh_CN gives the code EN and yet
    // selects zh. A bare zh does the reverse. Indonesian and Hebrew have the older codes IN and
    // IW.
    const LanguageCase cases[] = {
        {"fr_FR.UTF-8", "FR", LanguageLocale::fr}, {"de_AT", "DE", LanguageLocale::de},
        {"es_MX.UTF-8", "ES", LanguageLocale::es}, {"ja_JP.UTF-8", "JA", LanguageLocale::jp},
        {"ko_KR.UTF-8", "KO", LanguageLocale::en}, {"zh_CN.UTF-8", "EN", LanguageLocale::zh},
        {"zh_TW.UTF-8", "EN", LanguageLocale::zh}, {"zh", "ZH", LanguageLocale::en},
        {"hu_HU.UTF-8", "EN", LanguageLocale::en}, {"id_ID.UTF-8", "IN", LanguageLocale::en},
        {"he_IL.UTF-8", "IW", LanguageLocale::en}, {"be_BY.UTF-8", "BY", LanguageLocale::en},
        {"nb_NO.UTF-8", "NO", LanguageLocale::en}, {"fi_FI.UTF-8", "FI", LanguageLocale::en},
        {"vi_VN.UTF-8", "VI", LanguageLocale::en}, {"xx_YY", "EN", LanguageLocale::en},
        {"C", "EN", LanguageLocale::en},
    };
    for (const LanguageCase& c : cases) {
        // Made anew for each case, so both lookups must follow the locale in force and not an
        // earlier answer.
        LocaleOverride locale(c.locale);
        EXPECT_EQ(LanguageUtils::Get2LetterISOCodeFromSystemLanguage(), c.code) << c.locale;
        EXPECT_EQ(LanguageUtils::GetSystemLocale(), c.supported) << c.locale;
    }
}

TEST(LanguageUtils, TheProfileReportsTheSystemLanguageCode) {
    LocaleOverride locale("pt_BR.UTF-8");
    EXPECT_EQ(CommonDataCollection::Language(), "PT");
}

} // namespace
} // namespace game
