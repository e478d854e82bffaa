/*
 * Exercises text and JSON file access on real files in a temporary directory that the fixture
 * creates and removes around each test. Read normalizes line ends and reports failure through the
 * log and an empty optional, whereas Write throws. LoadJson passes on the empty optional for a
 * missing file but throws on malformed content.
 */
#include "kit/CTxtManager.h"

#include "support/LogCapture.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;

class CTxtManagerTest : public testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    CTxtManagerTest() : dir(fs::temp_directory_path() / ("ctxt-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~CTxtManagerTest() override { fs::remove_all(dir); }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps \r\n as given, and the temporary stream closes at the end of the
        // statement, before a Read.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    fs::path dir;
};

TEST_F(CTxtManagerTest, ReadEndsEveryLineWithNewlineWhateverTheFileUses) {
    const struct {
        std::string bytes, expected;
    } cases[] = {
        {"a\r\nb\rc\nd", "a\nb\nc\nd\n"}, {"a\n", "a\n"}, {"a\r\n\r\n", "a\n\n"}, {"", ""},
        {"\xEF\xBB\xBFhead\n", "head\n"}, // the byte-order mark is not text
    };
    for (const auto& c : cases) {
        WriteRaw("lines.txt", c.bytes);
        EXPECT_EQ(CTxtManager::Read(PathOf("lines.txt")), c.expected);
    }
}

TEST_F(CTxtManagerTest, ReadLogsAFailureAndGivesNone) {
    testsupport::LogCapture log;
    EXPECT_EQ(CTxtManager::Read(PathOf("missing.txt")), std::nullopt);
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("missing.txt"));
    EXPECT_TRUE(log.Contains("Could not find file"));
    // Opening is not enough of a test for these: /dev/zero can be read without end.
    for (const std::string& notText : {dir.string(), std::string("/dev/zero")}) {
        EXPECT_EQ(CTxtManager::Read(notText), std::nullopt) << notText;
        EXPECT_TRUE(log.Contains("Cannot read " + notText + ": not a regular file")) << notText;
    }
    EXPECT_FALSE(log.Contains("basic_filebuf")) << "no library text reaches the log";
    EXPECT_EQ(CTxtManager::LoadJson(PathOf("missing.txt")), std::nullopt);
}

TEST_F(CTxtManagerTest, WriteReplacesTheWholeFileAndFailuresReachTheCaller) {
    const std::string path = PathOf("out.json");
    CTxtManager::Write(path, "{\"long\": \"content that is longer\"}");
    // Shorter than the first text, so a write that did not truncate would leave its tail behind.
    CTxtManager::Write(path, "{\"k\": \"\xC3\xA9\"}");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "{\"k\": \"\xC3\xA9\"}");
    EXPECT_EQ(CTxtManager::LoadJson(path)->at("k"), "\xC3\xA9");
    EXPECT_THROW(CTxtManager::Write(PathOf("no/such/dir.txt"), "x"), engine::IoError);
    CTxtManager::Write(PathOf("bad.json"), "{oops");
    EXPECT_THROW(CTxtManager::LoadJson(PathOf("bad.json")), engine::FormatError);
}

} // namespace
} // namespace game
