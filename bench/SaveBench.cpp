#include "data/BaseJsonCollection.h"
#include "data/CommonDataCollection.h"
#include "data/Storage.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Profile = game::BaseJsonCollection<game::Storage::PLAYER_PREFS>;

// A profile of the game's usual size in a fresh data folder.
class SavedProfile {
public:
    SavedProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pop-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        engine::DataDirectory::SetPath(dir);
        game::CommonDataCollection::SetInstallVersion("0.1.0");
        for (int i = 0; i < 38; ++i) {
            game::CommonDataCollection::Instance().SetValue("Key" + std::to_string(i), i);
        }
        game::CommonDataCollection::Instance().Save();
    }
    ~SavedProfile() {
        engine::StaticResets::ResetAll();
        std::filesystem::remove_all(dir);
    }
    Profile& Store() { return game::CommonDataCollection::Instance(); }

private:
    std::filesystem::path dir;
};

void BM_SetValueAndSave(benchmark::State& state) {
    SavedProfile profile;
    int value = 0;
    for (auto _ : state) {
        profile.Store().SetValue("Coins", ++value);
        profile.Store().Save();
    }
}
BENCHMARK(BM_SetValueAndSave)->Unit(benchmark::kMicrosecond);

void BM_GetValue(benchmark::State& state) {
    SavedProfile profile;
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.Store().GetValue("Key20", 0));
    }
}
BENCHMARK(BM_GetValue);

void BM_GetValueBool(benchmark::State& state) {
    SavedProfile profile;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::CommonDataCollection::VibrationOn());
    }
}
BENCHMARK(BM_GetValueBool);

} // namespace
