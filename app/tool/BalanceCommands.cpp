/*
 * Plays the game many times as headless child processes, one per seed, and condenses their reports
 * into summary.json and a printed table. Balance prepares the folders and command lines, ChildRuns
 * runs them while ProgressBar shows how far they are, and the reports are then read back from
 * disk. The seed ties it together: it names a run's data folder, report and log. A failed run is
 * listed and left out of the figures, and it turns the exit code to 1 only after the summary is
 * written.
 */
#include "app/common/ArenaOptions.h"
#include "app/tool/BalanceSummary.h"
#include "app/tool/ChildRuns.h"
#include "app/tool/Commands.h"
#include "app/tool/TableCheck.h"
#include "engine/assets/Assets.h"
#include "engine/assets/InputFile.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/OutputFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace tool {

namespace {

namespace fs = std::filesystem;

struct BalanceOptions {
    int seeds = 16;
    double seconds = 1800.0;
    std::string bot = "naive";
    // 0 stands for "not given" and becomes the core count in Balance; the option itself accepts
    // only 1 to 1024.
    int jobs = 0;
    std::string out;
    std::string tables;
    std::string arena;
};

// The message is printed here because CLI11 prints nothing for a RuntimeError and only passes on
// its exit code.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "balance: " << message << "\n";
    throw CLI::RuntimeError(1);
}

// The game beside this tool, as the build and an installation place them.
fs::path ArenaProgram(const std::string& given) {
    if (!given.empty()) {
        return fs::absolute(given);
    }
    std::error_code error;
    // On Linux this link leads to the running executable, whatever folder the command was started
    // from.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        Fail("cannot find this program's folder to find pop-arena beside it: pass --arena FILE");
    }
    return self.parent_path() / "pop-arena";
}

// An assets folder like the game's own whose CSV folder is `tables` (a copy of assets/CSV, or an assets
// folder holding one): a folder of links under `out`, remade each time.
fs::path AssetsWithTables(const std::string& tables, const fs::path& out) {
    // Made absolute because a relative target would be resolved from the folder that holds the
    // link, not from the working directory.
    fs::path csv = fs::absolute(tables);
    if (fs::is_directory(csv / "CSV")) {
        csv /= "CSV";
    }
    if (!fs::is_directory(csv)) {
        Fail("--tables " + tables + " is not a folder");
    }
    const fs::path assets = out / "assets";
    // Links from an earlier command are removed without following them, so the folders they lead
    // to keep their contents.
    fs::remove_all(assets);
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(engine::Assets::Root()))) {
        // The game's own CSV folder is skipped so that its name is free for the link to the given
        // tables. On POSIX the same call links plain files too.
        if (entry.path().filename() != "CSV") {
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    fs::create_directory_symlink(csv, assets / "CSV");
    return assets;
}

// Stops before any run when the tables fail the table check, with the check's own lines.
void CheckTables(const fs::path& assets, const std::string& tables) {
    const TableCheck check(assets);
    for (const std::string& problem : check.Problems()) {
        std::cerr << problem << "\n";
    }
    if (!check.Problems().empty()) {
        Fail("the tables in " + tables + " have " + std::to_string(check.Problems().size()) +
             " problem(s); no run started");
    }
}

// 17 significant digits bring back exactly the same double when the child parses the text; 1800
// still prints as "1800".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Rounds to whole seconds before splitting, so 59.6 becomes "1m00s" and not "60s". Hours are not
// split off: 3700 gives "61m40s".
std::string Duration(double seconds) {
    char text[32];
    const auto whole = static_cast<long long>(seconds + 0.5);
    if (whole >= 60) {
        std::snprintf(text, sizeof text, "%lldm%02llds", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%llds", whole);
    }
    return text;
}

// Runs done, game minutes simulated and the time left: one redrawn bar on a terminal, else a line per
// finished run.
class ProgressBar {
public:
    ProgressBar(std::size_t runs, double seconds)
        : runs(runs), seconds(seconds), terminal(isatty(STDERR_FILENO) != 0) {}

    void Show(std::size_t ended, std::chrono::steady_clock::duration elapsed) {
        // Calls may come without a newly ended run; a terminal redraws to move the clock on, but a
        // log would only fill with repeats.
        if (!terminal && ended == shown) {
            return;
        }
        shown = ended;
        const double wall = std::chrono::duration<double>(elapsed).count();
        // Wall time per ended run already reflects the runs going on side by side. With 4 of 16
        // ended after 60 s, that is 15 s each for 12 more, so "3m00s". Before the first end there
        // is nothing to divide by.
        const std::string left =
            ended == 0 ? "?"
                       : Duration(wall / static_cast<double>(ended) * static_cast<double>(runs - ended));
        std::ostringstream line;
        line << ended << "/" << runs << " runs, "
             << static_cast<long long>(static_cast<double>(ended) * seconds / 60.0) << " game min, "
             << Duration(wall) << " elapsed, " << left << " left";
        if (terminal) {
            constexpr std::size_t Width = 30;
            // Whole-number division rounds down, so 4 of 16 runs fill 7 of the 30 places and the
            // bar is full only at the last run.
            const std::size_t filled = runs == 0 ? Width : ended * Width / runs;
            // The carriage return moves back without clearing the line, so the trailing spaces
            // cover what a slightly longer text left behind.
            std::cerr << "\r[" << std::string(filled, '#') << std::string(Width - filled, '-') << "] "
                      << line.str() << "   " << std::flush;
            if (ended == runs) {
                std::cerr << "\n";
            }
        } else {
            std::cerr << "balance: " << line.str() << "\n";
        }
    }

private:
    std::size_t runs;
    double seconds;
    bool terminal;
    std::size_t shown = 0;
};

// The last few lines a failed child printed, which say why it failed, joined into one.
std::string LastWords(const fs::path& log) {
    std::string text;
    try {
        text = engine::InputFile::Read(log);
    } catch (const std::exception&) {
        // The log only adds detail to a failure that is reported anyway, so an unreadable one
        // yields no words instead of a second error.
        return {};
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    std::string words;
    // The size is unsigned, so it is compared before subtracting: five lines start at index 2, and
    // two lines start at 0.
    for (std::size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i) {
        words += (words.empty() ? "" : " | ") + lines[i];
    }
    return words;
}

void Balance(const BalanceOptions& options) {
    const fs::path out = fs::absolute(options.out);
    // A summary left from an earlier command must not pass for this one's if it stops early.
    fs::remove(out / "summary.json");
    std::string assets;
    if (!options.tables.empty()) {
        // The folder is put together first because the table check reads a whole assets folder,
        // the same one the runs will get.
        const fs::path folder = AssetsWithTables(options.tables, out);
        CheckTables(folder, options.tables);
        assets = folder.string();
    }
    fs::create_directories(out / "runs");
    fs::create_directories(out / "logs");
    const fs::path arena = ArenaProgram(options.arena);
    // Checked once up front, so a wrong path gives one clear message instead of a failure for each
    // seed.
    if (access(arena.c_str(), X_OK) != 0) {
        Fail("no program to run at " + arena.string() + ": pass --arena FILE");
    }

    std::vector<ChildRun> runs;
    for (int seed = 1; seed <= options.seeds; ++seed) {
        const std::string name = std::to_string(seed);
        const fs::path data = out / "data" / name;
        const fs::path report = out / "runs" / (name + ".json");
        // Each seed starts from an empty data folder of its own, so no run sees a profile saved by
        // an earlier command or by a run beside it.
        fs::remove_all(data);
        fs::create_directories(data);
        // With an old report gone, a run that ends without writing one cannot be counted with
        // stale figures.
        fs::remove(report);
        // The seed's text serves both as the --seed value and as the name of the files, which is
        // how the report is found again later.
        ChildRun run{static_cast<std::uint64_t>(seed),
                     {arena.string(), "--headless", "--autoplay", "--seconds", Number(options.seconds),
                      "--seed", name, "--data-dir", data.string(), "--report", report.string()},
                     out / "logs" / (name + ".log")};
        if (!assets.empty()) {
            run.command.insert(run.command.end(), {"--assets", assets});
        }
        // The naive bot is the game's own autoplay; any other is asked for by name.
        if (options.bot != "naive") {
            run.command.insert(run.command.end(), {"--bot", options.bot});
        }
        runs.push_back(std::move(run));
    }

    // hardware_concurrency may return 0 when the count is unknown; at least one job is then used.
    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::cerr << "balance: " << runs.size() << " runs of " << options.seconds << " s, bot " << options.bot
              << ", " << jobs << " at a time, into " << out.string() << "\n";
    ProgressBar bar(runs.size(), options.seconds);
    const std::vector<ChildEnd> ends =
        ChildRuns::Run(runs, jobs, [&bar](std::size_t ended, std::chrono::steady_clock::duration elapsed) {
            bar.Show(ended, elapsed);
        });

    BalanceSummary summary;
    nlohmann::ordered_json failed = nlohmann::ordered_json::array();
    // Pairs ends[i] with runs[i] to find the log, so the ends must come back in the order of the
    // runs.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        std::string failure = ends[i].failure;
        // A child that ended well can still lack a usable report; a missing or malformed one makes
        // the run a failure like any other.
        if (failure.empty()) {
            try {
                const fs::path report = out / "runs" / (std::to_string(ends[i].seed) + ".json");
                summary.Add(engine::ParseJsonText(engine::InputFile::Read(report), report.string()));
            } catch (const std::exception& error) {
                failure = std::string("no readable report: ") + error.what();
            }
        }
        if (!failure.empty()) {
            const std::string said = LastWords(runs[i].log);
            std::cerr << "balance: seed " << ends[i].seed << " failed: " << failure
                      << (said.empty() ? "" : "; it said: " + said) << " (" << runs[i].log.string() << ")\n";
            failed.push_back({{"seed", ends[i].seed}, {"failure", failure}});
        }
    }

    nlohmann::ordered_json json;
    json["seeds"] = options.seeds;
    json["seconds"] = options.seconds;
    json["bot"] = options.bot;
    // Written as null when the game's own tables were used.
    json["tables"] =
        options.tables.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(options.tables);
    json["runs"] = summary.Runs();
    json["failed"] = failed;
    // Kept in a variable because items() only refers to the object; looping over a temporary's
    // items would leave them dangling.
    const nlohmann::ordered_json figures = summary.ToJson();
    for (const auto& [figure, spread] : figures.items()) {
        json[figure] = spread;
    }
    engine::OutputFile::Write(out / "summary.json", json.dump(2) + "\n");

    // With no run counted there are no values to spread, so the table is left out; summary.json
    // exists either way.
    if (summary.Runs() > 0) {
        std::printf("%-26s %10s %10s %10s %10s %10s\n", "figure", "median", "p25", "p75", "min", "max");
        for (const std::string& figure : BalanceSummary::Figures()) {
            const Spread spread = Spread::Of(summary.Values(figure));
            std::printf("%-26s %10.2f %10.2f %10.2f %10.2f %10.2f\n", figure.c_str(), spread.median,
                        spread.p25, spread.p75, spread.min, spread.max);
        }
    }
    std::printf("summary: %s (%zu runs, %zu failed)\n", (out / "summary.json").c_str(), summary.Runs(),
                failed.size());
    // Comes last, so the figures of the runs that did succeed are already saved and printed when
    // the command fails.
    if (!failed.empty()) {
        throw CLI::RuntimeError(1);
    }
}

} // namespace

void AddBalanceCommands(CLI::App& app) {
    CLI::App* balance = app.add_subcommand(
        "balance", "Play seeded headless autoplay runs in parallel and summarise the balance.");
    // Shared because parsing happens after this function has returned: the options write into
    // these fields by reference, and the callback's copy of the pointer keeps them alive.
    auto options = std::make_shared<BalanceOptions>();
    balance->add_option("--seeds", options->seeds, "Runs to play, with seeds 1 to N (16 by default).")
        ->check(CLI::Range(1, 100000));
    // The upper bound is the game's own limit, so a length accepted here is not refused by the
    // children.
    balance->add_option("--seconds", options->seconds, "Game seconds of each run (1800 by default).")
        ->check(CLI::Range(1.0, arena::MaxSeconds));
    balance->add_option("--bot", options->bot, "The bot's skill (naive by default).")
        ->check(CLI::IsMember({"naive", "skilled"}));
    balance->add_option("--jobs", options->jobs, "Runs at a time (the core count by default).")
        ->check(CLI::Range(1, 1024));
    balance->add_option("--out", options->out, "Folder for runs/, logs/ and summary.json.")->required();
    balance->add_option("--tables", options->tables,
                        "Play with these tables (a copy of assets/CSV, or an assets folder holding one).");
    balance->add_option("--arena", options->arena,
                        "The game program to run (pop-arena beside this tool by default).");
    balance->callback([options] { Balance(*options); });
}

} // namespace tool
