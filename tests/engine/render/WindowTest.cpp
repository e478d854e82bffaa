#include "support/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

/// A virtual X display of its own, with no window manager, for as long as the object lives.
class BareXDisplay {
public:
    BareXDisplay() {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) {
            return;
        }
        // Another test may be starting a server of its own at the same moment: a server that could not
        // take a display is started again.
        for (int attempt = 0; attempt < 3 && name.empty(); ++attempt) {
            Start();
        }
    }
    ~BareXDisplay() {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    BareXDisplay(const BareXDisplay&) = delete;
    BareXDisplay& operator=(const BareXDisplay&) = delete;

    /// The display's name (":N"), empty when none could be started.
    const std::string& Name() const { return name; }

private:
    void Start() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        server = fork();
        if (server == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number it took once it accepts clients; a signal may cut the wait short.
        char buffer[16] = {};
        ssize_t n = -1;
        do {
            n = read(fds[0], buffer, sizeof buffer - 1);
        } while (n < 0 && errno == EINTR);
        close(fds[0]);
        if (n > 0 && kill(server, 0) == 0) {
            name = ":" + std::string(buffer, static_cast<std::size_t>(n - (buffer[n - 1] == '\n' ? 1 : 0)));
        } else if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            server = -1;
        }
    }

    pid_t server = -1;
    std::string name;
};

TEST(WindowTest, FullScreenWithoutAWindowManagerKeepsTheScreenAtTheWindowsRealSize) {
    BareXDisplay display;
    if (display.Name().empty()) {
        GTEST_SKIP() << "no Xvfb to stand in for a display without a window manager";
    }
    setenv("DISPLAY", display.Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    testsupport::LogCapture log;
    {
        Host host;
        Window& window = host.AddSubsystem<Window>(host, "Full screen", 540, 960);
        ASSERT_EQ(Screen::Width(), 540);
        window.SetFullScreen(true);
        // SDL takes the display's 1080 x 1920 for the window's size; the window itself stays as it is.
        for (int frame = 0; frame < 5; ++frame) {
            host.Step(1);
            EXPECT_EQ(Screen::Width(), 540) << "frame " << frame;
            EXPECT_EQ(Screen::Height(), 960) << "frame " << frame;
        }
        // Given up a second after SDL first reports the display's size, which a loaded machine may be slow
        // to do: frames go on for up to five seconds.
        for (int waited = 0; waited < 50 && window.IsFullScreen(); ++waited) {
            SDL_Delay(100);
            host.Step(1);
        }
        EXPECT_FALSE(window.IsFullScreen()) << "a full screen no one carries out is given up";
        EXPECT_EQ(Screen::Width(), 540);
        EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u);
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}

} // namespace
} // namespace engine
