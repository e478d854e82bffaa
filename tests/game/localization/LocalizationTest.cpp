/*
 * Follows a language choice from the manager through the lookup table to the labels on screen.
 * LocalizationManager::SetLocale changes the current locale, saves it in the profile and refreshes
 * the enabled labels; a label looks up its key and writes the result to the Text on the same
 * object. The fixture supplies a temporary data directory, a canvas and labels, while the lookup
 * tests use the table without any UI. Among the locale numbers, 0 is en, 1 zh, 3 de and 5 jp.
 */
#include "engine/ui/UiTestScene.h"
#include "support/TempAssets.h"
#include "support/TempDataDir.h"

#include "data/CommonDataCollection.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedExt.h"
#include "localization/RichTextLocalizer.h"
#include "localization/TextLocalizer.h"

#include "support/LocaleOverride.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using testsupport::LocaleOverride;

class LocalizationTest : public testing::Test {
protected:
    // Declared first, so it exists before the scene is built and outlasts it.
    testsupport::TempDataDir data;
    testsupport::UiTestScene ui;
    engine::Canvas& canvas = ui.AddCanvas("Canvas", 0);

    /// A label with a text and a localizer of `key`.
    template <typename Localizer = TextLocalizer> Localizer& AddLabel(const std::string& key) {
        engine::RectTransform& rect = ui.AddRect("Label", canvas, {0.5f, 0.5f}, {600, 100});
        // The localizer shows its result in the Text of its own object, so that component is added
        // first.
        rect.GetSceneObject().AddComponent<engine::Text>();
        auto& localizer = rect.GetSceneObject().AddComponent<Localizer>();
        localizer.SetLocalizedKey(key);
        return localizer;
    }
    static const std::string& TextOf(const BaseTextLocalizer& localizer) {
        return localizer.GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(LocalizationTest, LabelsShowTheirKeyAndAllRefreshWhenTheLanguageChanges) {
    TextLocalizer& title = AddLabel("UI_LEVEL_UP");
    auto& button = AddLabel<RichTextLocalizer>("UI_CONTINUE");
    TextLocalizer& missing = AddLabel("NO_SUCH_KEY");
    // One frame lets the new labels fill in their text. The later changes are checked without
    // another step, so SetLocale and SetActive must refresh the labels before they return.
    ui.host.Step(1);
    EXPECT_EQ(TextOf(title), "LEVEL UP!");
    EXPECT_EQ(TextOf(button), "CONTINUE");
    EXPECT_EQ(TextOf(missing), "") << "a key without a row shows nothing";

    LocalizationManager::Instance().SetLocale(static_cast<int>(LanguageLocale::zh));
    EXPECT_EQ(TextOf(title), "升级！");
    EXPECT_EQ(TextOf(button), "继续");
    EXPECT_EQ(title.CurrentLocale, 1);

    title.GetSceneObject().SetActive(false);
    LocalizationManager::Instance().SetLocale(static_cast<int>(LanguageLocale::jp));
    EXPECT_EQ(TextOf(button), "続ける");
    EXPECT_EQ(TextOf(title), "升级！") << "a disabled label keeps its text";
    title.GetSceneObject().SetActive(true);
    EXPECT_EQ(TextOf(title), "レベルアップ！") << "enabled again, it catches up with the language";
    EXPECT_EQ(CommonDataCollection::LanguageLocale(), 5) << "the choice is kept in the profile";
}

TEST_F(LocalizationTest, PlaceholdersTakeTheArgumentsOrTheFormatterDecides) {
    TextLocalizer& level = AddLabel("UI_LVL");
    ui.host.Step(1);
    // The {0} in the row's text is replaced by the first argument.
    level.Format({std::int64_t{7}});
    EXPECT_EQ(TextOf(level), "LVL 7");
    LocalizationManager::Instance().SetLocale(static_cast<int>(LanguageLocale::zh));
    EXPECT_EQ(TextOf(level), "等级 7") << "a language change formats again with the last arguments";

    // A formatter takes over from the placeholder handling. It is given the raw text, so {0} stays
    // in the result, and this one appends the number of arguments, here 2.
    level.SetFormatter([](const std::string& text, const std::vector<LocalizedArg>& args) {
        return text + " / " + std::to_string(args.size());
    });
    level.Format({std::int64_t{1}, std::string("x")});
    EXPECT_EQ(TextOf(level), "等级 {0} / 2");
}

TEST_F(LocalizationTest, TheManagerStartsInTheProfilesLanguage) {
    // Saved before the first Instance() call, because the manager takes its language from the
    // profile when it starts.
    CommonDataCollection::SetLanguageLocale(static_cast<int>(LanguageLocale::de));
    LocalizationManager& manager = LocalizationManager::Instance();
    EXPECT_EQ(manager.CurrentLang(), LanguageLocale::de);
    EXPECT_EQ(Localization::CurrentLocale(), 3);
    EXPECT_EQ(LocalizedExt::ToLocalizedString("UI_CONTINUE", "?"), "WEITER");
}

TEST_F(LocalizationTest, AChosenLanguageHoldsOnAnySystemAndAtTheNextStart) {
    struct Case {
        const char* system;
        std::int32_t chosen;
        LanguageLocale expected;
    };
    // English is locale 0: a choice like any other; only a negative one follows the system.
    const Case cases[] = {{"fr_FR.UTF-8", 0, LanguageLocale::en},
                          {"zh_CN.UTF-8", 0, LanguageLocale::en},
                          {"fr_FR.UTF-8", 3, LanguageLocale::de},
                          {"zh_CN.UTF-8", -1, LanguageLocale::zh}};
    LocalizationManager& manager = LocalizationManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.system << " choosing " << c.chosen);
        LocaleOverride locale(c.system);
        manager.SetLocale(c.chosen);
        // In the first row the system language is French, so taking 0 for "nothing chosen" would
        // give fr in place of en.
        EXPECT_EQ(manager.CurrentLang(), c.expected);
        EXPECT_EQ(Localization::CurrentLocaleAlias(), c.expected);
        // The profile holds the language that was settled on: choosing -1 on zh_CN saves 1, not
        // -1.
        EXPECT_EQ(CommonDataCollection::LanguageLocale(), static_cast<std::int32_t>(c.expected));
        // The next start reads the saved choice.
        Localization::SetLocale(static_cast<std::int32_t>(LanguageLocale::jp));
        // Awake is called again to stand for a restart. The locale was just set to jp, which no
        // case expects, so this call must bring the right language back.
        manager.Awake();
        EXPECT_EQ(manager.CurrentLang(), c.expected);
        EXPECT_EQ(Localization::CurrentLocaleAlias(), c.expected);
    }
}

TEST(LocalizationLookup, MissingRowsGiveTheDefaultAndEmptyCellsStayEmpty) {
    testsupport::TempDataDir data;
    testsupport::TempAssets assets;
    // Two heading rows come before the data. HELLO has a row with an empty zh cell and BYE has no
    // row at all, the two situations the lookup must keep apart.
    assets.WriteText("CSV/localization.csv",
                     "key,en,def,zh,fr,de,es,jp\n"
                     "text key,English,default,Chinese,French,German,Spanish,Japanese\n"
                     "HELLO,Hello,Hello,,Bonjour,Hallo,Hola,\n");
    EXPECT_EQ(LocalizedExt::ToLocalizedString("HELLO", "dflt"), "Hello");
    EXPECT_EQ(LocalizedExt::ToLocalizedString("BYE", "dflt"), "dflt");
    EXPECT_EQ(LocalizedExt::ToLocalizedString("", "dflt"), "dflt");
    Localization::SetLocale(static_cast<int>(LanguageLocale::zh));
    EXPECT_EQ(LocalizedExt::ToLocalizedString("HELLO", "dflt"), "") << "an empty cell, not the default";
    // No language has the number 9, so the default is given although the row exists.
    Localization::SetLocale(9);
    EXPECT_EQ(LocalizedExt::ToLocalizedString("HELLO", "dflt"), "dflt");
}

TEST(LocalizationLookup, SystemLanguagePicksASupportedOne) {
    struct Case {
        const char* locale;
        LanguageLocale expected;
    };
    for (const Case& c : {Case{"fr_FR.UTF-8", LanguageLocale::fr}, Case{"ko_KR.UTF-8", LanguageLocale::en},
                          Case{"ja_JP.UTF-8", LanguageLocale::jp}, Case{"zh_CN.UTF-8", LanguageLocale::zh}}) {
        LocaleOverride locale(c.locale);
        // -1 asks for the system language, read while the override is in force. Korean is not
        // among the supported languages, so it falls back to en.
        Localization::SetLocale(-1);
        EXPECT_EQ(Localization::CurrentLocaleAlias(), c.expected) << c.locale;
    }
}

} // namespace
} // namespace game
