// The game binary as a user starts it: every bad option, folder or configuration stops it at once with a
// clear error and a non-zero exit, and a report that cannot be written is an error.
#include "support/Command.h"
#include "support/TempDataDir.h"
#include "support/TempFolder.h"

#include "data/AESEncryptor.h"
#include "data/MD5Encryptor.h"
#include "data/PersistenceManager.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::RunShell;

// The arguments reach the shell unquoted, which lets a case pass '' as an empty argument, but a
// path with a space would be split. Standard error is joined to the output so that the tests can
// search the error messages.
testsupport::CommandResult RunArena(const std::string& arguments) {
    return RunShell(std::string(POP_ARENA_PATH) + " --headless " + arguments + " 2>&1");
}

TEST(PopArenaStart, OptionsOutOfRangeAreRefused) {
    struct Case {
        std::string arguments;
        std::string error;
    };
    // Each error is the start of the expected message. The seed 18446744073709551616 is 2^64, one
    // more than an unsigned 64-bit number holds. The screenshot at 61 comes without --seconds, so
    // it is measured against the default run of 60 s that its message names.
    const std::vector<Case> cases{
        {"--seconds nan", "--seconds: 'nan' is not a number of game seconds"},
        {"--seconds inf", "--seconds: 'inf' is not"},
        {"--seconds 1e20", "--seconds: '1e20' is not"},
        {"--seconds 1e9", "--seconds: '1e9' is not"},
        {"--seconds -1", "--seconds: '-1' is not"},
        {"--seconds 0", "--seconds: '0' is not"},
        {"--seed -1", "--seed: '-1' is not a seed"},
        {"--seed 18446744073709551616", "--seed: '18446744073709551616' is not a seed"},
        {"--seed 0x10", "--seed: '0x10' is not a seed"},
        {"--data-dir /etc/hostname", "--data-dir: '/etc/hostname' is not a folder"},
        {"--data-dir ''", "--data-dir: an empty path is not a folder"},
        {"--seconds 10 --screenshot a.png --screenshot-at 10.5",
         "--screenshot-at: comes after the run's end (--seconds 10)"},
        {"--screenshot a.png --screenshot-at 61",
         "--screenshot-at: comes after the run's end (--seconds 60)"},
        {"--screenshot a.png --screenshot-at -1e308", "--screenshot-at: '-1e308' is not a game second"},
        {"--screenshot a.png --screenshot-at nan", "--screenshot-at: 'nan' is not a game second"},
        {"--language xx", "--language: 'xx' is not a language: one of en, zh, fr, de, es, jp"},
        {"--language EN", "--language: 'EN' is not a language"},
        {"--language ''", "--language: '' is not a language"},
        {"--bot clever", "--bot: 'clever' is not a bot: naive or skilled"},
    };
    for (const Case& c : cases) {
        const auto run = RunArena(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        // Searching backwards from position 0 can match nowhere but at the very start, so the
        // error has to be the first thing printed.
        EXPECT_EQ(run.output.rfind(c.error, 0), 0u) << c.arguments << ": " << run.output;
        // The bound keeps the refusal short: a long help text or further log lines after the error
        // would fail here.
        EXPECT_LT(run.output.size(), 200u) << c.arguments << ": " << run.output;
    }
    testsupport::TempFolder data;
    // The largest seed, 2^64 - 1, is the accepted neighbour of the refused one. Finding it
    // unchanged in the output shows that it was not rounded or wrapped on the way.
    const auto largest =
        RunArena("--seconds 0.1 --seed 18446744073709551615 --data-dir " + data.Path().string());
    EXPECT_EQ(largest.exitCode, 0) << largest.output;
    EXPECT_NE(largest.output.find("seed 18446744073709551615"), std::string::npos) << largest.output;
}

TEST(PopArenaStart, ABrokenOrMissingConfigurationOrTableStopsTheGame) {
    testsupport::TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    const std::string start =
        "--seconds 0.1 --data-dir " + (folder.Path() / "data").string() + " --assets " + assets.string();
    struct Case {
        std::string file;
        std::string text; // none: the file is removed
        std::string error;
    };
    // The table case has two columns in its header but a single field in its third line, and the
    // error must name that line.
    const std::vector<Case> cases{
        {"Config/CommonConfig.json", "{\"broken", "Asset Config/CommonConfig is not valid JSON"},
        {"Config/NetworkConfig.json", "[1,", "Asset Config/NetworkConfig is not valid JSON"},
        {"Config/NetworkConfig.json", "", "Asset Config/NetworkConfig does not exist."},
        {"CSV/skills.csv", "", "Text asset CSV/skills does not exist."},
        {"CSV/missions.csv", "a,b\nnote,note\n1\n", "CSV/missions line 3"},
    };
    for (const Case& c : cases) {
        // Each case starts from a whole copy of the assets, so the damage of the case before
        // cannot cause the error. NetworkConfig, for example, is broken in one case and removed in
        // the next.
        std::filesystem::remove_all(assets);
        std::filesystem::copy(POP_TEST_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        if (c.text.empty()) {
            std::filesystem::remove(assets / c.file);
        } else {
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before the game starts.
            std::ofstream(assets / c.file, std::ios::trunc) << c.text;
        }
        const auto run = RunArena(start);
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
        // Together with the exit code this shows that the game stopped while loading, not after
        // playing its 0.1 s.
        EXPECT_EQ(run.output.find("Headless run"), std::string::npos) << "the game started: " << run.output;
    }
}

TEST(PopArenaStart, MissingAssetsTheGameNeedsStopItAtOnce) {
    testsupport::TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    const std::string start =
        "--seconds 0.1 --data-dir " + (folder.Path() / "data").string() + " --assets " + assets.string();
    // The folder exists but is empty, which must give the message about having no assets at all,
    // with the folder and the option to pass.
    std::filesystem::create_directories(assets);
    const auto empty = RunArena(start);
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.output.find("No game assets in " + assets.string() + ": pass --assets DIR"),
              std::string::npos)
        << empty.output;

    // Now everything is present except one file, so the error has to name that file rather than
    // call the whole folder empty.
    std::filesystem::remove_all(assets);
    std::filesystem::copy(POP_TEST_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets / "Atlas" / "UI.json");
    const auto noAtlas = RunArena(start);
    EXPECT_EQ(noAtlas.exitCode, 1);
    EXPECT_NE(noAtlas.output.find("lack Atlas/UI.json, which the game needs"), std::string::npos)
        << noAtlas.output;
    EXPECT_EQ(noAtlas.output.find("Headless run"), std::string::npos)
        << "the game started: " << noAtlas.output;
}

TEST(PopArenaStart, ADemoSceneRefusesAReport) {
    testsupport::TempFolder folder;
    const auto run = RunArena("--scene flock --seconds 1 --report " + (folder.Path() / "r.json").string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--report"), std::string::npos) << run.output;
    // The refusal must come before the report file is created.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "r.json"));
}

TEST(PopArenaStart, ADataFolderThatCannotBeMadeStopsTheStart) {
    testsupport::TempFolder folder;
    // A plain file stands where a parent folder is needed, so creating the data folder beneath it
    // fails whatever the user's permissions, even for root.
    std::ofstream(folder.Path() / "plain") << "a file";
    const std::string dir = (folder.Path() / "plain" / "data").string();
    // A long run is asked for, so a start that went ahead despite the error would play 1800 game
    // seconds.
    const auto run = RunArena("--autoplay --seconds 1800 --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Cannot create the data folder " + dir), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Headless run"), std::string::npos) << "the game started: " << run.output;
}

TEST(PopArenaStart, AReportThatCannotBeWrittenIsAnError) {
    testsupport::TempFolder data;
    const std::string start = "--seconds 0.1 --data-dir " + data.Path().string();
    // On Linux /dev/full opens normally but refuses writes for lack of space, so the failure
    // appears when the report is written or flushed, not when it is opened.
    const auto file = RunArena(start + " --report /dev/full");
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_NE(file.output.find("Cannot write the report to /dev/full"), std::string::npos) << file.output;
    // Here standard output itself is the full device. RunArena is bypassed because its trailing
    // redirection would send standard error there too. Nothing is left to read, so the exit code
    // is the sole evidence.
    const auto out =
        RunShell(std::string(POP_ARENA_PATH) + " --headless " + start + " > /dev/full 2>/dev/null");
    EXPECT_EQ(out.exitCode, 1);
}

TEST(PopArenaStart, AnUnreadableSavedValueIsSetAsideAndTheGameStarts) {
    testsupport::TempDataDir data;
    // The key and value go through the game's own encryptors, so the game finds the entry and can
    // decrypt it. What it cannot read is the content: text where BestScore needs a number.
    engine::KeyValueStore::Default().Set(
        game::MD5Encryptor::Encrypt("PlayerDataCollection"),
        game::AESEncryptor::Encrypt(R"({"BestScore":"NaN"})", game::PersistenceManager::PASSWORD()));
    // The game runs as a separate process and sees nothing of this one's memory, so the value has
    // to be saved to the data folder before the start.
    engine::KeyValueStore::Default().Save();
    engine::StaticResets::ResetAll();

    const auto run = RunArena("--autoplay --seconds 5 --data-dir " + data.Path().string());
    // Unlike a broken configuration, a bad saved value does not stop the game: the run must
    // succeed, while its output names the plain key, the field at fault and the name under which
    // the value was set aside.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("PlayerDataCollection"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"BestScore\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(".unreadable."), std::string::npos) << run.output;
}

} // namespace
