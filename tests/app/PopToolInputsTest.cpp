#include "support/Command.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Every file the tool reads is checked before it is read: a device, a FIFO or a folder in place of a
// file ends the command at once with the reason, instead of reading without end or waiting on the FIFO.
// `timeout` bounds each run, so a command that still hangs fails here rather than stalling the suite.
TEST(PopToolInputs, DevicesFifosAndFoldersAreRefusedAtOnce) {
    const testsupport::TempFolder folder;
    const fs::path fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path dir = folder.Path() / "dir";
    fs::create_directories(dir);
    // Puts `hostile` where a command reads a file, and gives the command's arguments.
    const struct {
        const char* name;
        std::function<std::string(const fs::path& hostile, const fs::path& work)> arguments;
    } commands[] = {
        {"nav info", [](const fs::path& hostile, const fs::path&) { return "nav info " + hostile.string(); }},
        {"csv dump", [](const fs::path& hostile, const fs::path&) { return "csv dump " + hostile.string(); }},
        {"save import",
         [](const fs::path& hostile, const fs::path& work) {
             return "save import " + hostile.string() + " --data-dir " + (work / "data").string();
         }},
        {"save dump",
         [](const fs::path& hostile, const fs::path& work) {
             fs::create_directories(work / "data");
             fs::create_symlink(hostile, work / "data" / "prefs.sqlite3");
             return "save dump --data-dir " + (work / "data").string();
         }},
        {"sounds measure",
         [](const fs::path& hostile, const fs::path& work) {
             fs::copy(fs::path(POP_TEST_ASSETS_DIR) / "Audio", work / "Audio", fs::copy_options::recursive);
             for (const fs::directory_entry& effect : fs::directory_iterator(work / "Audio" / "Effects")) {
                 if (effect.path().extension() == ".wav") {
                     fs::remove(effect.path());
                     fs::create_symlink(hostile, effect.path());
                     break;
                 }
             }
             return "sounds measure " + (work / "Audio").string();
         }},
    };
    int run = 0;
    for (const auto& command : commands) {
        for (const fs::path& hostile : {fs::path("/dev/zero"), fifo, dir}) {
            const fs::path work = folder.Path() / std::to_string(run++);
            fs::create_directories(work);
            const std::string arguments = command.arguments(hostile, work);
            const testsupport::CommandResult result =
                testsupport::RunShell("timeout 60 " POP_TOOL_PATH " " + arguments + " 2>&1");
            EXPECT_EQ(result.exitCode, 1) << arguments << ":\n" << result.output;
            EXPECT_NE(result.output.find("not a regular file"), std::string::npos) << arguments << ":\n"
                                                                                   << result.output;
        }
    }
}

// The table check reads a folder: what stands there instead is named for what it is.
TEST(PopToolInputs, TableCheckNamesWhatStandsWhereItsFolderShouldBe) {
    const testsupport::TempFolder folder;
    const fs::path fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path empty = folder.Path() / "empty";
    fs::create_directories(empty);
    const struct {
        fs::path path;
        std::string says;
    } cases[] = {
        {fifo, " is not a folder"},
        {"/dev/zero", " is not a folder"},
        {folder.Path() / "missing", " does not exist"},
        {empty, " holds no CSV folder"},
    };
    for (const auto& c : cases) {
        const testsupport::CommandResult result =
            testsupport::RunShell("timeout 60 " POP_TOOL_PATH " table check " + c.path.string() + " 2>&1");
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find("table check: " + c.path.string() + c.says), std::string::npos)
            << result.output;
    }
}

// A WAV cut short (a write that ran out of room) is refused rather than measured as a shorter sound.
TEST(PopToolInputs, SoundsMeasureRefusesATruncatedWav) {
    const testsupport::TempFolder folder;
    fs::copy(fs::path(POP_TEST_ASSETS_DIR) / "Audio", folder.Path() / "Audio", fs::copy_options::recursive);
    const fs::path wav = folder.Path() / "Audio" / "Effects" / "death.wav";
    fs::resize_file(wav, fs::file_size(wav) / 2);
    const testsupport::CommandResult result =
        testsupport::RunPopTool("sounds measure " + (folder.Path() / "Audio").string());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("death.wav: truncated WAV"), std::string::npos) << result.output;
}

} // namespace
