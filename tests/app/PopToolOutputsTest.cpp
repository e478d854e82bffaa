#include "support/Command.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each generator runs as on a disk that is full after a kilobyte (a file size limit, which holds for
// root too): it fails with the reason, and every file it would have replaced keeps its old content, with
// no half file or temporary file beside it.
TEST(PopToolOutputs, AGeneratorOnAFullDiskLeavesTheOldFiles) {
    const struct {
        const char* arguments; // DIR stands for the output folder
        std::vector<const char*> files;
    } generators[] = {
        {"models --out DIR --only Hero", {"Hero.glb"}},
        {"sounds generate DIR", {"Effects/death.wav", "Music/bgm_main.ogg"}},
        {"nav scan --out DIR/arena.bytes", {"arena.bytes"}},
    };
    for (const auto& generator : generators) {
        const testsupport::TempFolder folder;
        std::string arguments = generator.arguments;
        arguments.replace(arguments.find("DIR"), 3, folder.Path().string());
        for (const char* file : generator.files) {
            fs::create_directories((folder.Path() / file).parent_path());
            std::ofstream(folder.Path() / file) << "old " << file;
        }
        const testsupport::CommandResult run = testsupport::RunShell(
            "sh -c \"trap '' XFSZ; ulimit -f 1; exec " POP_TOOL_PATH " " + arguments + "\" 2>&1");
        EXPECT_NE(run.exitCode, 0) << arguments << ":\n" << run.output;
        EXPECT_NE(run.output.find("Cannot write"), std::string::npos) << arguments << ":\n" << run.output;
        std::size_t files = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
            files += entry.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(files, generator.files.size()) << arguments << ": files were left beside the old ones";
        for (const char* file : generator.files) {
            EXPECT_EQ(Read(folder.Path() / file), std::string("old ") + file) << arguments;
        }
    }
}

} // namespace
