/*
 * Checks that writing a file either replaces it whole or leaves the old one as it was. Results are
 * read back through InputFile, and the number of entries in the folder shows whether a temporary
 * file stayed behind, after a success as well as after a failure. Targets that are not regular
 * files must be refused.
 */
#include "engine/assets/OutputFile.h"
#include "engine/assets/InputFile.h"
#include "engine/core/Errors.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(OutputFile, ReplacesTheFileWholeWithItsPermissions) {
    const testsupport::TempFolder folder;
    const fs::path file = folder.Path() / "Hero.glb";
    std::ofstream(file) << "old";
    OutputFile::Write(file, "new model");
    EXPECT_EQ(InputFile::Read(file), "new model");
    EXPECT_EQ(fs::status(file).permissions(), OutputFile::Shared);
    // The mode applies to a file that already exists too: it goes from Shared to owner-only.
    OutputFile::Write(file, "private", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FilesIn(folder.Path()), 1u) << "no temporary file is left beside it";
}

// A disk that fills midway: the write fails, and the old file is still there, whole, alone.
TEST(OutputFile, AWriteThatFailsMidwayLeavesTheOldFile) {
    const testsupport::TempFolder folder;
    const fs::path file = folder.Path() / "effect.wav";
    std::ofstream(file) << "old sound";
    {
        const testsupport::FileSizeLimit full(4096);
        try {
            // These 65536 bytes are sixteen times the 4096 given as the limit, so the write cannot
            // finish.
            OutputFile::Write(file, std::string(64 * 1024, 'x'));
            ADD_FAILURE() << "the write past the limit succeeded";
        } catch (const IoError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(InputFile::Read(file), "old sound");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(OutputFile, RefusesATargetThatIsNotAFile) {
    const testsupport::TempFolder folder;
    const fs::path fifo = folder.Path() / "graph.bytes";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& target : {fifo, folder.Path(), fs::path("/dev/null")}) {
        try {
            OutputFile::Write(target, "graph");
            ADD_FAILURE() << target << " was written";
        } catch (const IoError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
                << error.what();
        }
    }
    // A write that renamed a finished temporary file over the target would have turned the FIFO
    // into a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    // A missing parent folder is an error; it is not created.
    EXPECT_THROW(OutputFile::Write(folder.Path() / "missing" / "file", "x"), IoError);
}

} // namespace
} // namespace engine
