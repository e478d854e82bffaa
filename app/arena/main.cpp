#include "app/arena/ArenaOptions.h"
#include "app/arena/HeadlessRunner.h"
#include "app/arena/ProductInfo.h"
#include "app/arena/WindowedRunner.h"
#include "app/scenes/SceneRunner.h"
#include "bench/AllocationCounter.h"

#include "data/CommonDataCollection.h"
#include "data/PersistenceManager.h"
#include "ui/LanguageUtils.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/kv/DataDirectory.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

int RunHeadlessAndReport(const arena::ArenaOptions& options) {
    const arena::RunReport report = arena::RunHeadless(options, {}, bench::AllocationCount);
    std::cout << report.ToText();
    if (options.reportFile.empty()) {
        return 0;
    }
    std::ofstream out(options.reportFile);
    out << report.ToJson().dump(2) << '\n';
    if (!out) {
        engine::Log::Error("Cannot write the report to " + options.reportFile);
        return 1;
    }
    return 0;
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
    try {
        if (!options.assetsDir.empty()) {
            engine::Assets::SetRoot(options.assetsDir);
        }
        if (!options.dataDir.empty()) {
            engine::DataDirectory::SetPath(options.dataDir);
        }
        // A save key of the wrong form is reported now, not at the first save.
        game::PersistenceManager::Instance();
        game::CommonDataCollection::SetLanguageSource(
            game::LanguageUtils::Get2LetterISOCodeFromSystemLanguage);
        if (!options.scene.empty()) {
            return arena::RunScene(options);
        }
        return options.headless ? RunHeadlessAndReport(options) : arena::RunWindowed(options);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return 1;
    }
}
