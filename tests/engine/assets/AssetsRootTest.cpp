#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path ExecutableDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// The installed folder is only a fallback: a build tree's `assets/` beside the executable and an
// explicit folder both come first. (The fallback itself is checked by installing the game.)
TEST(AssetsRoot, InstalledFolderIsOnlyTheFallback) {
    engine::Assets::SetRoot({});
    engine::Assets::SetInstalledRoot("../share/pop-arena/assets");
    EXPECT_EQ(engine::Assets::Root(), ExecutableDir() / "assets");
    engine::Assets::SetRoot("/somewhere/else");
    EXPECT_EQ(engine::Assets::Root(), fs::path("/somewhere/else"));
    engine::Assets::SetRoot({});
    engine::Assets::SetInstalledRoot({});
    EXPECT_EQ(engine::Assets::Root(), ExecutableDir() / "assets");
}

} // namespace
