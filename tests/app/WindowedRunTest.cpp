// The game in a real window on a virtual X server.
#include "support/Command.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using testsupport::RunShell;

// The X server going away under the window is what Xlib meets when the window is destroyed from outside
// (as `xkill` does): the game must save and quit as on a close, not die with exit 1 and its quit-time
// save (the offline moment) lost.
TEST(WindowedRun, ALostDisplaySavesAndQuitsAsACloseDoes) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no Xvfb";
    }
    const testsupport::TempFolder folder;
    const std::string dir = folder.Path().string();
    const std::string script =
        "cd " + dir +
        " && { Xvfb -displayfd 3 -screen 0 1280x1024x24 3>display 2>/dev/null & server=$!; }"
        " && for i in $(seq 100); do [ -s display ] && break; sleep 0.1; done"
        " && { DISPLAY=:$(cat display) SDL_AUDIODRIVER=dummy " POP_ARENA_PATH
        " --autoplay --data-dir data >game.log 2>&1 & game=$!; }"
        " && for i in $(seq 600); do grep -q \"Rendering with\" game.log && break; sleep 0.1; done"
        " && sleep 1 && kill $server"
        " ; wait $game; echo \"exit $?\"; cat game.log; " POP_TOOL_PATH " save dump --data-dir data";
    const auto run = RunShell("bash -c '" + script + "' 2>&1");
    EXPECT_NE(run.output.find("exit 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The display connection was lost: saving and quitting"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"OfflineTimestamp\":"), std::string::npos) << run.output;
}

} // namespace
