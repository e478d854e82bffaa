/*
 * Builds the demo over a temporary assets folder holding a model and one kernel but lacking
 * another, and checks the resulting error.
 */
#include "pyramids/PyramidScene.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace arena {
namespace {

// Without one of its kernels the demo has nothing to show: it stops while building, naming the shader.
TEST(PyramidScene, AMissingKernelStopsTheDemoWithItsName) {
    // Both shipped paths are resolved before `TempAssets` exists, because its constructor moves
    // the assets root to a fresh folder without these files.
    const std::filesystem::path model = engine::Assets::Resolve("Models/BalloonRound.glb").value();
    const std::filesystem::path kernel = engine::Assets::Resolve("Shaders/TriToVert.comp").value();
    const testsupport::TempAssets assets;
    std::filesystem::create_directories(assets.Root() / "Models");
    std::filesystem::create_directories(assets.Root() / "Shaders");
    std::filesystem::copy_file(model, assets.Root() / "Models/BalloonRound.glb");
    std::filesystem::copy_file(kernel, assets.Root() / "Shaders/TriToVert.comp");
    engine::Host host;
    try {
        BuildPyramidScene(host);
        // Reached only if nothing was thrown; other exception types pass the handler and gtest
        // fails the test.
        ADD_FAILURE() << "the demo was built without its kernel";
    } catch (const engine::IoError& error) {
        EXPECT_NE(std::string(error.what()).find("Shaders/PyramidKernel.comp"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace arena
