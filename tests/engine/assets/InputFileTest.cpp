/*
 * Checks which paths the reader accepts and how it fails. The cases are mostly built in a
 * temporary folder: a refused path must throw an IoError that names both path and reason, and a
 * plain file must come back byte for byte.
 */
#include "engine/assets/InputFile.h"
#include "engine/core/Errors.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace engine {
namespace {

// Devices, FIFOs, folders and huge files are refused at once with a clear reason; a FIFO without a
// writer would block a plain open, so this test hangs if the reader ever waits on one.
TEST(InputFile, RefusesWhatIsNotASaneRegularFile) {
    const testsupport::TempFolder folder;
    const std::filesystem::path fifo = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path sparse = folder.Path() / "huge.bin";
    // The temporary stream creates the empty file and closes it at once; resize_file needs an
    // existing file, and growing it writes no data.
    std::ofstream{sparse};
    std::filesystem::resize_file(sparse, InputFile::DefaultLimit + 1);
    const std::filesystem::path link = folder.Path() / "zero.wav";
    std::filesystem::create_symlink("/dev/zero", link);
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {"/dev/zero", "not a regular file"},
        {link, "not a regular file"},
        {fifo, "not a regular file"},
        {folder.Path(), "not a regular file"},
        {sparse, "too large"},
        {folder.Path() / "missing.csv", "No such file"},
    };
    for (const auto& entry : cases) {
        try {
            InputFile::Read(entry.path);
            ADD_FAILURE() << entry.path << " was read";
        } catch (const IoError& error) {
            const std::string message = error.what();
            // The message must carry the path as given, so for the link that is zero.wav and not
            // /dev/zero.
            EXPECT_NE(message.find(entry.path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(entry.reason), std::string::npos) << message;
        }
    }
}

TEST(InputFile, ReadsARegularFileWithinItsLimit) {
    const testsupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "table.csv";
    // The length of 6 keeps the zero byte and the c after it; without it the string would end at
    // the newline.
    std::ofstream(file, std::ios::binary) << std::string("a,b\n\0c", 6);
    EXPECT_EQ(InputFile::Read(file), std::string("a,b\n\0c", 6));
    EXPECT_EQ(InputFile::Read(file, 6), std::string("a,b\n\0c", 6));
    // The limit is inclusive: six bytes pass a limit of 6 and fail at 5.
    EXPECT_THROW(InputFile::Read(file, 5), IoError);
    std::ofstream(folder.Path() / "empty");
    EXPECT_EQ(InputFile::Read(folder.Path() / "empty"), "");
}

} // namespace
} // namespace engine
