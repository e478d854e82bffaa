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
#include "engine/kv/KeyValueStore.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>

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

// Assets the game cannot go on without, yet would miss only part way: without the UI atlas the loading
// view fails and the game stalls with no HUD.
constexpr std::array<const char*, 3> NeededAssets{"Config/CommonConfig", "Atlas/UI.json", "Atlas/UI.png"};

// Without this check a game copied away from its assets fails later, on whichever file it reads first.
void RequireAssets() {
    const std::filesystem::path root = engine::Assets::Root();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        throw engine::FormatError("No assets folder at " + root.string() + ": pass --assets DIR");
    }
    std::string missing;
    std::size_t missingCount = 0;
    for (const char* asset : NeededAssets) {
        if (!engine::Assets::Resolve(asset)) {
            missing += (missing.empty() ? "" : ", ") + std::string(asset);
            ++missingCount;
        }
    }
    if (missingCount == NeededAssets.size()) {
        throw engine::FormatError("No game assets in " + root.string() + ": pass --assets DIR");
    }
    if (missingCount > 0) {
        throw engine::FormatError("The assets in " + root.string() + " lack " + missing +
                                  ", which the game needs");
    }
}

// The saves still on their way to disk must reach it before the process ends: a run whose progress is
// lost has failed.
void RequireSavesWritten() {
    try {
        engine::KeyValueStore::Default().Save();
    } catch (const engine::IoError& error) {
        throw engine::IoError("The last saves could not be written to " +
                              engine::DataDirectory::PathToRead().string() +
                              " and the run's progress is lost (" + error.what() + ")");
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
        RequireAssets();
        game->Prepare();
        if (!options.scene.empty()) {
            return arena::RunScene(*game, options);
        }
        // Found here, not at the first save late in a long run.
        engine::KeyValueStore::Default();
        const int exitCode =
            options.headless ? RunHeadlessAndReport(*game, options) : arena::RunWindowed(*game, options);
        RequireSavesWritten();
        return exitCode;
    } catch (const std::bad_alloc&) {
        engine::Log::Error("Out of memory");
        return 1;
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return 1;
    }
}
