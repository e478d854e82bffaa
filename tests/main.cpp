#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <dlfcn.h>

namespace {

// Mesa unloads its driver with the last GL context, and the few bytes the driver keeps for the process
// then look leaked to the sanitizer. Loading the driver for good keeps that memory reachable.
void KeepGlDriversLoaded() {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    dlopen("libglapi.so.0", RTLD_NOW | RTLD_NODELETE);
    Dl_info info{};
    if (egl == nullptr || dladdr(dlsym(egl, "__egl_Main"), &info) == 0 || info.dli_fname == nullptr) {
        return;
    }
    // The drivers live in "dri/" beside the EGL library.
    const std::string folder = std::filesystem::path(info.dli_fname).parent_path() / "dri";
    for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
        dlopen((folder + "/" + driver).c_str(), RTLD_NOW | RTLD_NODELETE);
    }
}

// Singletons and other process-wide state start clean in every test.
class ResetStatics : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::StaticResets::ResetAll(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    KeepGlDriversLoaded();
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStatics);
    return RUN_ALL_TESTS();
}
