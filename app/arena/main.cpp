#include "app/arena/HeadlessRunner.h"
#include "app/arena/WindowedRunner.h"
#include "app/common/AllocationCounter.h"
#include "app/common/ArenaOptions.h"
#include "app/common/ProductInfo.h"
#include "app/scenes/SceneRunner.h"
#include "run/Game.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/kv/DataDirectory.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

int RunHeadlessAndReport(game::Game& game, const arena::ArenaOptions& options) {
    const arena::RunReport report = arena::RunHeadless(game, options, {}, bench::AllocationCount);
    std::cout << report.ToText();
    if (!std::cout.flush()) {
        engine::Log::Error("Cannot write the report to standard output");
        return 1;
    }
    if (options.reportFile.empty()) {
        return 0;
    }
    std::ofstream out(options.reportFile);
    out << report.ToJson().dump(2) << '\n';
    out.close();
    if (!out) {
        engine::Log::Error("Cannot write the report to " + options.reportFile);
        return 1;
    }
    return 0;
}

// Without this check a game copied away from its assets fails later, on whichever file it reads first.
void RequireAssetsFolder() {
    const std::filesystem::path root = engine::Assets::Root();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        throw engine::FormatError("No assets folder at " + root.string() + ": pass --assets DIR");
    }
}

} // namespace

int main(int argc, char** argv) {
    arena::ArenaOptions options;
    if (std::optional<int> exitCode = arena::ParseArenaOptions(argc, argv, options)) {
        return *exitCode;
    }
    // The data folder and the save key are needed before any host runs.
    engine::Application::SetInfo(arena::ProductInfo());
    engine::Assets::SetInstalledRoot(POP_INSTALLED_ASSETS);
    const std::unique_ptr<game::Game> game = game::MakeArenaGame();
    try {
        if (!options.assetsDir.empty()) {
            engine::Assets::SetRoot(options.assetsDir);
        }
        if (!options.dataDir.empty()) {
            engine::DataDirectory::SetPath(options.dataDir);
        }
        RequireAssetsFolder();
        game->Prepare();
        if (!options.scene.empty()) {
            return arena::RunScene(*game, options);
        }
        return options.headless ? RunHeadlessAndReport(*game, options) : arena::RunWindowed(*game, options);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return 1;
    }
}
