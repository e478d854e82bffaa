#include "support/Command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::string RunScene(const std::string& scene, const std::string& environment = {}) {
    // pop-arena replaces operator new/delete to count allocations; under AddressSanitizer, Mesa's LLVM
    // then frees through the replacement what the sanitizer's operator new allocated, which it reports as
    // a mismatch; and the driver, unloaded at exit, leaves its own allocations unreachable. Neither is these
    // scenes' concern (the in-process tests cover their code under the sanitizers), so the child ignores
    // both.
    const testsupport::CommandResult run = testsupport::RunShell(
        "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0:$ASAN_OPTIONS " + environment + " " +
        std::string(POP_ARENA_PATH) + " --scene " + scene + " --headless --render --seconds 0.3 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

TEST(GpuScenes, PyramidsAndGrassRunDrawnHeadless) {
    for (const char* scene : {"pyramids", "grass"}) {
        const std::string output = RunScene(scene);
        EXPECT_EQ(output.find("[error]"), std::string::npos) << scene << ":\n" << output;
        EXPECT_EQ(output.find("[warning]"), std::string::npos) << scene << ":\n" << output;
    }
}

TEST(GpuScenes, WithoutComputeShadersThePyramidsAreOffAndSaySoOnce) {
    // Mesa pretends to be an OpenGL 3.3 driver without the compute extension.
    const std::string output =
        RunScene("pyramids", "MESA_GL_VERSION_OVERRIDE=3.3 MESA_EXTENSION_OVERRIDE=-GL_ARB_compute_shader");
    EXPECT_EQ(Occurrences(output, "no compute shaders"), 1) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

} // namespace
