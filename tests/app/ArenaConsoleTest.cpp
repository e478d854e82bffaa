/*
 * Checks that the console option implies drawing, and that the open console really appears in a
 * headless screenshot. The second check compares two pixels of the saved picture, one where the
 * panel should be and one below it.
 */
#include "support/TempFolder.h"

#include "app/arena/HeadlessRunner.h"
#include "app/common/ArenaOptions.h"

#include <gtest/gtest.h>

#include <stb_image.h>

#include <memory>
#include <string>
#include <vector>

namespace arena {
namespace {

TEST(ArenaConsole, ConsoleOptionOpensItAndDrawsTheRunOffscreen) {
    const char* argv[] = {"pop-arena", "--headless", "--console"};
    ArenaOptions options;
    ASSERT_FALSE(ParseArenaOptions(3, const_cast<char**>(argv), options).has_value());
    EXPECT_TRUE(options.console);
    EXPECT_TRUE(options.render) << "a console needs a picture to be drawn in";
}

TEST(ArenaConsole, HeadlessPictureShowsTheOpenConsoleTopLeft) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    testsupport::TempFolder folder;
    ArenaOptions options;
    options.headless = true;
    options.seconds = 0.5;
    options.console = true;
    options.render = true;
    options.screenshotFile = (folder.Path() / "console.png").string();
    RunHeadless(*arenaGame, options);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(options.screenshotFile.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    const auto at = [&](int x, int y) {
        // Three bytes per pixel, as stbi_load was asked for: in a picture 540 wide, (300, 250)
        // starts at byte (250 * 540 + 300) * 3 = 405900.
        const stbi_uc* p = pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The console's dark panel over the top of the picture, the arena below it.
    const std::vector<int> panel = at(300, 250);
    const std::vector<int> below = at(300, 800);
    // Both samples are copies, so the picture can be freed before the checks.
    stbi_image_free(pixels);
    EXPECT_LT(panel[0] + panel[1] + panel[2], 150) << "console panel at (300, 250)";
    EXPECT_NE(panel, below);
}

} // namespace
} // namespace arena
