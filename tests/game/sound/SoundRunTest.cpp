#include "support/Command.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A run of the game with its sound on the audio device (SDL's dummy driver) says nothing about audio;
// without --sound it says once that sound is off.
TEST(SoundRun, HeadlessRunWithSoundOnTheDummyDeviceLogsNoAudioProblems) {
    const testsupport::TempFolder data;
    const std::string run =
        std::string(POP_ARENA_PATH) + " --headless --seconds 1 --data-dir " + data.Path().string();
    const testsupport::CommandResult withSound =
        testsupport::RunShell("SDL_AUDIODRIVER=dummy " + run + " --sound 2>&1 >/dev/null");
    EXPECT_EQ(withSound.exitCode, 0) << withSound.output;
    EXPECT_EQ(withSound.output.find("[error]"), std::string::npos) << withSound.output;
    EXPECT_EQ(withSound.output.find("[warning]"), std::string::npos) << withSound.output;
    EXPECT_EQ(withSound.output.find("Sound is off"), std::string::npos) << withSound.output;

    const testsupport::CommandResult silent = testsupport::RunShell(run + " 2>&1 >/dev/null");
    EXPECT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_NE(silent.output.find("Sound is off"), std::string::npos) << silent.output;
}

} // namespace
