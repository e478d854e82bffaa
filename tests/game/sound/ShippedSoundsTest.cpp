#include "support/Command.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The committed sounds meet their targets: every effect at one loudness, no clipping, no offset, no click
// at either end; the music at least 60 s long, with no step at its loop seam larger than the music's own.
TEST(ShippedSounds, MeetTheirLoudnessAndSeamTargets) {
    const testsupport::CommandResult result =
        testsupport::RunPopTool("sounds measure --check " POP_TEST_ASSETS_DIR "/Audio 2>&1");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Music/bgm_main.ogg"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Effects/pop_crab.wav"), std::string::npos) << result.output;
}

// The generator is the source of the committed files: running it again writes the same bytes.
TEST(ShippedSounds, AreWhatTheGeneratorWrites) {
    const testsupport::TempFolder folder;
    const std::string out = folder.Path().string();
    const testsupport::CommandResult result = testsupport::RunPopTool("sounds generate " + out + " 2>&1");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* file : {"Music/bgm_main.ogg", "Effects/pop.wav", "Effects/death.wav"}) {
        EXPECT_EQ(bytes(folder.Path() / file),
                  bytes(std::filesystem::path(POP_TEST_ASSETS_DIR) / "Audio" / file))
            << file << " differs from a fresh generation: run `pop-tool sounds generate`";
    }
}

} // namespace
