/*
 * Tests the console's logic without a renderer or GUI layer: log capture and filtering, the
 * warning colour, folding, the frame rate, and then its labels and screenshot names. The console
 * listens to the static engine log, so a message is in its list as soon as the Log call returns,
 * with no step between. Folding keys and frame-rate samples, in contrast, are handled only as the
 * host steps. The fixture starts the console with one step; tests that need another frame time or
 * asset folder build their own host.
 */
#include "devtools/DebugController.h"
#include "devtools/ConsoleLocalization.h"
#include "devtools/QualityTab.h"
#include "devtools/ScreenshotName.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>

#include <nlohmann/json.hpp>

namespace game {
namespace {

// The colour of the frame rate while no warning or error has been logged since the start or the
// last clear.
const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

/// A headless host with a started console (switched on, as `--console` does).
class DebugControllerTest : public ::testing::Test {
protected:
    // Echo is turned off so that the messages tests log on purpose stay out of the test output.
    // The step starts the console, which loads its labels at that point.
    void SetUp() override {
        engine::Log::SetEcho(false);
        host = std::make_unique<engine::Host>();
        console = &host->GetScene().CreateObject("DebugConsole").AddComponent<DebugController>();
        console->AllowDebugging = true;
        host->Step();
    }
    void TearDown() override {
        // The host goes first, so anything logged while it shuts down is still not echoed.
        host.reset();
        engine::Log::SetEcho(true);
    }

    std::unique_ptr<engine::Host> host;
    // Owned by the scene; it is invalid once the host is reset or the object destroyed.
    DebugController* console = nullptr;
};

TEST_F(DebugControllerTest, CapturesEveryMessageWithItsTypeAndTime) {
    engine::Log::Info("hello");
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    const std::vector<LogData>& logs = console->LogInformations();
    // Must stop the test on a mismatch, since the loop indexes three entries.
    ASSERT_EQ(logs.size(), 3u);
    const char* types[] = {"Info", "Warning", "Error"};
    const char* messages[] = {"hello", "careful", "broken"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(logs[i].type, types[i]);
        EXPECT_EQ(logs[i].message, messages[i]);
        // regex_match has to cover the whole string, so the time is exactly hh:mm:ss. Only the
        // form is checked, as the clock differs from run to run.
        EXPECT_TRUE(std::regex_match(logs[i].time, std::regex(R"(\d\d:\d\d:\d\d)"))) << logs[i].time;
        // For example, a greeting logged at noon shows as "[Info] [12:00:00] hello".
        EXPECT_EQ(logs[i].showName, "[" + logs[i].type + "] [" + logs[i].time + "] " + logs[i].message);
    }
    EXPECT_EQ(console->InfoLogCount(), 1);
    EXPECT_EQ(console->WarningLogCount(), 1);
    EXPECT_EQ(console->ErrorLogCount(), 1);
    EXPECT_EQ(console->FatalLogCount(), 0);
}

// The colour remembers the worst message since the last clear, not the latest one: an Info after a
// Warning stays yellow, a Warning after an Error stays red.
TEST_F(DebugControllerTest, FrameRateColourTurnsYellowThenRedAndStaysRedUntilCleared) {
    struct Step {
        engine::LogType type;
        glm::vec4 colour;
    };
    const glm::vec4 yellow{1.0f, 0.92f, 0.016f, 1.0f};
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    // Each row builds on the state left by the rows before it, so their order is part of the test.
    const Step steps[] = {{engine::LogType::Info, White},
                          {engine::LogType::Warning, yellow},
                          {engine::LogType::Info, yellow},
                          {engine::LogType::Error, red},
                          {engine::LogType::Warning, red}};
    for (const Step& step : steps) {
        engine::Log::Write(step.type, "message");
        EXPECT_EQ(console->FpsColor(), step.colour) << "after a " << engine::Log::TypeName(step.type);
    }
    // Clearing must also forget the remembered severity. If only the list were emptied, the
    // warning below would still show red.
    console->ClearLogs();
    EXPECT_EQ(console->FpsColor(), White);
    engine::Log::Warning("again");
    EXPECT_EQ(console->FpsColor(), yellow);
}

// Filters decide what is shown, not what is stored or counted.
TEST_F(DebugControllerTest, FiltersHideMessagesThatStillCount) {
    engine::Log::Info("a");
    engine::Log::Warning("b");
    engine::Log::Error("c");
    engine::Log::Warning("d");
    console->SetLogFilters(true, false, true, true);
    // The indices refer to the full list, so hiding the warnings at 1 and 3 leaves 0 and 2 with a
    // gap between them. The second flag is the one for warnings.
    EXPECT_EQ(console->ShownLogIndices(), (std::vector<int>{0, 2}));
    EXPECT_EQ(console->WarningLogCount(), 2);
    console->SetLogFilters(false, true, false, true);
    EXPECT_EQ(console->ShownLogIndices(), (std::vector<int>{1, 3}));
    engine::Log::Warning("e");
    // A message that arrives under an active filter is added with its place in the full list, here
    // 4, without setting the filters again.
    EXPECT_EQ(console->ShownLogIndices(), (std::vector<int>{1, 3, 4}));
}

TEST_F(DebugControllerTest, ClearEmptiesTheListAndZeroesTheCounts) {
    engine::Log::Info("a");
    engine::Log::Error("b");
    console->ClearLogs();
    EXPECT_TRUE(console->LogInformations().empty());
    EXPECT_TRUE(console->ShownLogIndices().empty());
    EXPECT_EQ(console->InfoLogCount() + console->WarningLogCount() + console->ErrorLogCount(), 0);
    // -1 is no valid index, so after a clear nothing points into the emptied list.
    EXPECT_EQ(console->CurrentLogIndex(), -1);
}

// A listener left in the log would be called on a destroyed component, so destruction has to end
// the capture. The step lets the destruction go through before anything is logged.
TEST_F(DebugControllerTest, StopsCapturingOnceDestroyed) {
    host->GetScene().Destroy(console->GetSceneObject());
    host->Step();
    engine::Log::Info("nobody listens");
    // The fixture's pointer can no longer be used here, so the static Instance is asked.
    EXPECT_EQ(DebugController::Instance(), nullptr);
}

// Expanding changes the size but keeps the left edge at 0; collapsing must bring back exactly 100
// by 60.
TEST_F(DebugControllerTest, ExpandsToFullSizeInPlaceAndCollapsesBack) {
    EXPECT_EQ(console->WindowRect().width, 100.0f);
    EXPECT_EQ(console->WindowRect().height, 60.0f);
    console->SetExpansion(true);
    EXPECT_EQ(console->WindowRect().x, 0.0f);
    EXPECT_EQ(console->WindowRect().width, 700.0f);
    EXPECT_EQ(console->WindowRect().height, 360.0f);
    console->SetExpansion(false);
    EXPECT_EQ(console->WindowRect().width, 100.0f);
    EXPECT_EQ(console->WindowRect().height, 60.0f);
}

TEST_F(DebugControllerTest, BackquoteAndF1FoldAndUnfoldIt) {
    // Both keys flip one shared state, so the mixed order shows that either can undo the other:
    // open, closed, open.
    const engine::KeyCode keys[] = {engine::KeyCode::BackQuote, engine::KeyCode::F1,
                                    engine::KeyCode::BackQuote};
    bool expanded = false;
    for (const engine::KeyCode key : keys) {
        engine::Input::SetKey(key, true);
        host->Step();
        // The key is released and a frame passes, so the next round counts as a new press.
        engine::Input::SetKey(key, false);
        host->Step();
        expanded = !expanded;
        EXPECT_EQ(console->Expansion(), expanded);
    }
    engine::Input::SetKey(engine::KeyCode::F1, true);
    host->Step(3);
    EXPECT_EQ(console->Expansion(), !expanded) << "a held key folds once";
    // Key state is static, so F1 must not stay down for the tests that follow.
    engine::Input::SetKey(engine::KeyCode::F1, false);
}

TEST(DebugControllerFrameRate, SampledOncePerRealSecond) {
    // Frames of 0.1 s: ten frames make the first second.
    engine::Host host(engine::HostOptions{.frameTime = 0.1});
    auto& console = host.GetScene().CreateObject("DebugConsole").AddComponent<DebugController>();
    console.AllowDebugging = true;
    int frames = 0;
    // The cap of 100 frames ends the loop if no sample comes; the check on frames then fails and
    // the test does not hang.
    while (console.Fps() == 0 && frames < 100) {
        host.Step();
        ++frames;
    }
    // Ten frames of 0.1 s make one second, so the first sample falls on the tenth step and counts
    // 10 frames.
    EXPECT_EQ(frames, 10) << "the first sample comes when a second of real time has passed";
    EXPECT_EQ(console.Fps(), 10);
}

// 30 frames of 0.1 s are three seconds, time for several samples if the console were on; the rate
// must still be 0.
TEST(DebugControllerFrameRate, StandsStillWhileSwitchedOff) {
    engine::Host host(engine::HostOptions{.frameTime = 0.1});
    auto& console = host.GetScene().CreateObject("DebugConsole").AddComponent<DebugController>();
    console.AllowDebugging = false;
    host.Step(30);
    EXPECT_EQ(console.Fps(), 0);
}

TEST(DebugControllerLabels, MissingAssetSwitchesTheConsoleOffWithAnError) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "pop-console-no-assets";
    std::filesystem::create_directories(empty);
    engine::Assets::SetRoot(empty);
    engine::Log::SetEcho(false);
    std::vector<std::string> errors;
    // Subscribed before the host exists, so an error from the console's start is caught too. The
    // lambda holds errors by reference, which is why it is removed by its token before that vector
    // goes away.
    const auto token = engine::Log::MessageLogged().Add([&](engine::LogType type, const std::string& text) {
        if (type == engine::LogType::Error) {
            errors.push_back(text);
        }
    });
    engine::Host host;
    auto& console = host.GetScene().CreateObject("DebugConsole").AddComponent<DebugController>();
    console.AllowDebugging = true;
    host.Step();
    engine::Log::MessageLogged().Remove(token);
    engine::Log::SetEcho(true);
    // The test switched the console on before the step, so false here means that it turned itself
    // off when its labels could not be loaded.
    EXPECT_FALSE(console.AllowDebugging);
    // Exactly one error is expected; its text says that the localization file is missing.
    EXPECT_EQ(errors, (std::vector<std::string>{"丢失本地化配置文件！"}));
}

TEST(ConsoleLocalization, LanguageValueFallsBackToTheKeyAndReadsNoneOutside) {
    ConsoleLocalization labels;
    // The three lists are of lengths 3, 2 and 1 so that both fallbacks can be reached.
    labels.LanguageKey = {"Title", "FPS", "Clear"};
    labels.LanguageEnglish = {"Debugger", "Frames"};
    labels.LanguageChinese = {"调试器"};
    struct Case {
        LanguageType language;
        int index;
        const char* expected;
    };
    // The key list alone sets the valid range. Index 2 in English has a key but no translation and
    // gives the key "Clear"; 3, -1 and 1000 have no key and give "<None>".
    const Case cases[] = {
        {LanguageType::English, 0, "Debugger"}, {LanguageType::English, 1, "Frames"},
        {LanguageType::English, 2, "Clear"},    {LanguageType::English, 3, "<None>"},
        {LanguageType::English, -1, "<None>"},  {LanguageType::Chinese, 0, "调试器"},
        {LanguageType::Chinese, 1, "FPS"},      {LanguageType::Chinese, 1000, "<None>"},
    };
    for (const Case& c : cases) {
        labels.Language = c.language;
        EXPECT_EQ(labels.LanguageValue(c.index), c.expected) << "index " << c.index;
    }
}

TEST(ConsoleLocalization, ShippedAssetHasBothLanguagesForEveryKey) {
    const std::shared_ptr<ConsoleLocalization> labels =
        ConsoleLocalization::LoadAsset("Console/LocalizationData");
    ASSERT_NE(labels, nullptr);
    // The lists are matched by index, so a new label needs an entry at the same place in all three
    // and a new count here. A shorter translation list would show bare keys.
    EXPECT_EQ(labels->LanguageKey.size(), 86u);
    EXPECT_EQ(labels->LanguageEnglish.size(), labels->LanguageKey.size());
    EXPECT_EQ(labels->LanguageChinese.size(), labels->LanguageKey.size());
    labels->Language = LanguageType::Chinese;
    EXPECT_EQ(labels->LanguageValue(2), "控制台");
}

// The quality level's name reads in the console's language: English marks in the English interface.
TEST(QualityTab, TheLevelsMarkIsInTheLabelsLanguage) {
    const std::shared_ptr<ConsoleLocalization> labels =
        ConsoleLocalization::LoadAsset("Console/LocalizationData");
    ASSERT_NE(labels, nullptr);
    DebugGui gui;
    // The GUI reads through this raw pointer later, as the language changes below without another
    // call. labels is declared before gui and so outlives it.
    gui.SetLabels(labels.get());
    const QualityTab tab;
    labels->Language = LanguageType::English;
    // Only the bracketed mark follows the language; the level's name "Default" is the same in
    // both.
    EXPECT_EQ(tab.LevelText(gui), "Default [Lowest]");
    labels->Language = LanguageType::Chinese;
    EXPECT_EQ(tab.LevelText(gui), "Default [最低]");
}

TEST(ConsoleLocalization, MalformedRecordsAreFormatErrors) {
    // Each record is valid JSON with one thing wrong: no object at the top, an unknown language, a
    // string where a list belongs, a number among the strings. The error therefore comes from
    // FromJson, not from the parser.
    const char* records[] = {
        R"([1, 2])",
        R"({"Language": "Klingon"})",
        R"({"LanguageKey": "Title"})",
        R"({"LanguageEnglish": ["a", 3]})",
    };
    for (const char* record : records) {
        EXPECT_THROW(ConsoleLocalization::FromJson("x", nlohmann::json::parse(record)), engine::FormatError)
            << record;
    }
    // A numeric language is accepted, and 0 means Chinese.
    EXPECT_EQ(ConsoleLocalization::FromJson("x", nlohmann::json::parse(R"({"Language": 0})"))->Language,
              LanguageType::Chinese);
}

TEST(ScreenshotName, TheConsolesShotsGoUnderTheGamesPicturesFolder) {
    const std::filesystem::path pictures = std::filesystem::temp_directory_path() / "pop-console-pictures";
    std::filesystem::remove_all(pictures);
    const engine::AppInfo saved = engine::Application::Info();
    engine::Application::SetInfo({"com.example.arena", "Pop Arena", "1.0", "pop-arena"});
    const char* before = std::getenv("XDG_PICTURES_DIR");
    // Copied because setenv may invalidate the pointer from getenv. before itself is still tested
    // against null later, to tell an unset variable from an empty one.
    const std::string savedPictures = before != nullptr ? before : "";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    const std::filesystem::path path = ScreenshotName::NewPath();
    // Environment and application info are process-wide, so both are put back before the checks. A
    // variable that was unset is removed again, not set to empty text.
    if (before != nullptr) {
        setenv("XDG_PICTURES_DIR", savedPictures.c_str(), 1);
    } else {
        unsetenv("XDG_PICTURES_DIR");
    }
    engine::Application::SetInfo(saved);
    // The folder comes from the second field, "Pop Arena", with its space dropped, and not from
    // "pop-arena".
    EXPECT_EQ(path.parent_path(), pictures / "PopArena");
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex(R"(ScreenShotImage_\d{14}\.png)")))
        << path;
    std::filesystem::remove_all(pictures);
}

// The fixture has no renderer, so there is nothing to capture. The result is an empty path and a
// log message, and the console must not stay hidden after the failed shot.
TEST_F(DebugControllerTest, ScreenshotWithoutAPictureWarnsAndKeepsTheConsoleOn) {
    EXPECT_EQ(console->TakeScreenshot(), "");
    EXPECT_TRUE(console->AllowDebugging);
    // back() is undefined on an empty vector, so the test stops here if nothing was logged. The
    // message says that the platform does not support screenshots.
    ASSERT_FALSE(console->LogInformations().empty());
    EXPECT_EQ(console->LogInformations().back().message, "当前平台不支持截屏！");
}

} // namespace
} // namespace game
