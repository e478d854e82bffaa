/*
 * Times reads and saves of the player profile against real files in a temporary folder. Each
 * benchmark owns a SavedProfile, which points the data directory at a new folder, fills the shared
 * collection and removes it all at the end. One variant adds a competing writer thread and keeps
 * each call's duration to report percentiles.
 */
#include "data/BaseJsonCollection.h"
#include "data/CommonDataCollection.h"
#include "data/Storage.h"
#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Profile = game::BaseJsonCollection<game::Storage::PLAYER_PREFS>;

// A profile of the game's usual size in a fresh data folder.
class SavedProfile {
public:
    SavedProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pop-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
        dir = mkdtemp(pattern.data());
        // Set before the collection is first used here, so that the profile is saved in the
        // temporary folder.
        engine::DataDirectory::SetPath(dir);
        game::CommonDataCollection::SetInstallVersion("0.1.0");
        for (int i = 0; i < 38; ++i) {
            game::CommonDataCollection::Instance().SetValue("Key" + std::to_string(i), i);
        }
        game::CommonDataCollection::Instance().Save();
    }
    ~SavedProfile() {
        // Static state is reset before the folder it was using disappears.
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
        // The value changes on each pass, so no save is handed unchanged data.
        profile.Store().SetValue("Coins", ++value);
        profile.Store().Save();
    }
}
BENCHMARK(BM_SetValueAndSave)->Unit(benchmark::kMicrosecond);

// Keeps the disk busy: another thread writes 1 MiB and syncs it, over and over, next to the store.
class BusyDisk {
public:
    explicit BusyDisk(const std::filesystem::path& dir) : file(dir / "busy.bin") {
        worker = std::thread([this] {
            const std::vector<char> block(1 << 20, 'x');
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // If the file could not be opened, the thread ends at once without writing.
            while (fd >= 0 && !stop.load()) {
                (void)!pwrite(fd, block.data(), block.size(), 0);
                fdatasync(fd);
            }
            if (fd >= 0) {
                close(fd);
            }
        });
    }
    ~BusyDisk() {
        // Must come before the join, which would otherwise wait forever for the loop to end.
        stop = true;
        worker.join();
    }

private:
    std::filesystem::path file;
    std::atomic<bool> stop{false};
    std::thread worker;
};

// What a save costs the main thread while another writer keeps the disk busy; p50 and p99 of the
// individual calls as counters (microseconds).
void BM_SetValueAndSaveBusyDisk(benchmark::State& state) {
    SavedProfile profile;
    // Declared after the profile, so it is destroyed first: the writer has stopped before the
    // folder is removed.
    BusyDisk busy(engine::DataDirectory::Path());
    std::vector<double> micros;
    // Room for 65,536 samples, well above the 3,000 iterations, so the vector never reallocates
    // during the run.
    micros.reserve(1 << 16);
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        profile.Store().SetValue("Coins", ++value);
        profile.Store().Save();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    // With 3,000 sorted samples, p50 is element 1500 and p99 is element 2970.
    state.counters["p50 us"] = micros[micros.size() / 2];
    state.counters["p99 us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_SetValueAndSaveBusyDisk)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_GetValue(benchmark::State& state) {
    SavedProfile profile;
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.Store().GetValue("Key20", 0));
    }
}
BENCHMARK(BM_GetValue);

void BM_GetValueBool(benchmark::State& state) {
    // Not used by name in the loop; it is held so that the store stays set up while the loop runs.
    SavedProfile profile;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::CommonDataCollection::VibrationOn());
    }
}
BENCHMARK(BM_GetValueBool);

} // namespace
