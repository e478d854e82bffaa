#include "data/BalloonsCSVAutoModel.h"
#include "data/BaseAutoCSVReader.h"
#include "data/CSVLoader.h"
#include "engine/assets/Assets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int RowCount = 100000;

// A balloons-shaped table of 100,000 rows, written once to a folder the Python peer reads too.
struct BenchTable {
    BenchTable() {
        text = "unit_id,name,desc,scores,hp_base,hp_delta,atk_base,atk_delta,cd_base,cd_delta,speed_base,"
               "speed_delta\r\nnote\r\n";
        for (int i = 0; i < RowCount; ++i) {
            const std::string n = std::to_string(i);
            text += n + ",Balloon " + n + ",A balloon of kind " + n + "<comma> generated," +
                    std::to_string(i % 97) + "#" + std::to_string(i % 5) + "," +
                    std::to_string(20 + i % 300) + ",6," + std::to_string(4 + i % 40) + ",1,2.0,-0.01,1." +
                    std::to_string(i % 10) + ",0.02\r\n";
        }
        root = std::filesystem::temp_directory_path() / ("pop_csv_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "CSV");
        file = root / "CSV" / "bench.csv";
        std::ofstream(file, std::ios::binary) << text;
    }
    ~BenchTable() { std::filesystem::remove_all(root); }

    std::string text;
    std::filesystem::path root;
    std::filesystem::path file;
};

const BenchTable& Table() {
    static const BenchTable table;
    return table;
}

// Text to records (header → field), the part the Python peers do too.
void BM_CsvParse100kRows(benchmark::State& state) {
    const BenchTable& table = Table();
    for (auto _ : state) {
        game::CSVTable parsed = game::CSVLoader::ParseCSV(table.text, "bench");
        benchmark::DoNotOptimize(parsed.Records().data());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(table.text.size()));
}
BENCHMARK(BM_CsvParse100kRows)->Unit(benchmark::kMillisecond);

// Asset read, parse and conversion into balloon models, as the game loads a table.
void BM_CsvLoadModels100kRows(benchmark::State& state) {
    const BenchTable& table = Table();
    engine::Assets::SetRoot(table.root);
    game::BaseAutoCSVReader<game::BalloonsCSVAutoModel> reader;
    for (auto _ : state) {
        auto models = reader.RealLoadConfig(game::BalloonsCSVAutoModel::TypeName, "CSV/bench");
        benchmark::DoNotOptimize(models.data());
    }
    engine::Assets::SetRoot({});
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_CsvLoadModels100kRows)->Unit(benchmark::kMillisecond);

// A wide table, columns x 20 rows with distinct names, parsed and every field looked up by name, as
// `pop-tool csv dump` and the readers do: linear in the columns.
void BM_CsvWideTableLookups(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    std::string text;
    for (int c = 0; c < columns; ++c) {
        text += (c ? ",c" : "c") + std::to_string(c);
    }
    text += "\nnote\n";
    for (int row = 0; row < 20; ++row) {
        for (int c = 0; c < columns; ++c) {
            text += (c ? "," : "") + std::to_string(c);
        }
        text += "\n";
    }
    for (auto _ : state) {
        const game::CSVTable table = game::CSVLoader::ParseCSV(text, "bench");
        std::size_t found = 0;
        for (const game::CSVRecord& record : table.Records()) {
            for (const std::string& name : table.Headers()) {
                found += record.GetField(name) != nullptr;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 20 * columns);
}
BENCHMARK(BM_CsvWideTableLookups)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Python's csv module on the same text; the script times its own parse, the start-up is not counted.
void PythonPeer(benchmark::State& state, const char* mode) {
    const std::string command =
        "python3 " + std::string(POP_BENCH_DIR) + "/csv_peer.py " + Table().file.string() + " " + mode + " 1";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = -1;
        if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1 || pclose(pipe) != 0 || seconds < 0) {
            state.SkipWithError("the Python peer did not run");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BM_PythonCsvReader100kRows(benchmark::State& state) {
    PythonPeer(state, "reader");
}
BENCHMARK(BM_PythonCsvReader100kRows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PythonCsvDictReader100kRows(benchmark::State& state) {
    PythonPeer(state, "dictreader");
}
BENCHMARK(BM_PythonCsvDictReader100kRows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
