/*
 * Registers "table check", which turns a folder argument into an assets root, runs TableCheck on
 * it and prints the outcome. Problems lead to CLI::RuntimeError(1), and a passing run prints the
 * summary.
 */
#include "app/tool/Commands.h"
#include "app/tool/TableCheck.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace tool {

namespace {

void CheckTables(const std::string& dir) {
    const std::filesystem::path root = TableCheck::AssetsRootOf(dir);
    // Tested before TableCheck is built, so a wrong folder gives one message instead of a failed
    // load for each table.
    if (!std::filesystem::is_directory(root / "CSV")) {
        std::cerr << "table check: " << root.string() << " holds no CSV folder\n";
        throw CLI::RuntimeError(1);
    }
    const TableCheck check(root);
    for (const std::string& problem : check.Problems()) {
        std::cout << problem << "\n";
    }
    if (!check.Problems().empty()) {
        std::cout << "table check: " << check.Problems().size() << " problem(s) in "
                  << (root / "CSV").string() << "\n";
        throw CLI::RuntimeError(1);
    }
    std::cout << "table check: " << (root / "CSV").string() << " OK (" << check.Summary() << ")\n";
}

} // namespace

void AddTableCommands(CLI::App& app) {
    CLI::App* table = app.add_subcommand("table", "Check the game tables.");
    table->require_subcommand(1);

    CLI::App* check = table->add_subcommand("check", "Load the five tables as the game does and check them.");
    // The option writes through this reference during parsing, after the function has returned;
    // the callback's copy of the pointer keeps the string alive.
    auto dir = std::make_shared<std::string>();
    check->add_option("DIR", *dir, "Assets folder (or its CSV folder); the game's own by default.");
    check->callback([dir] { CheckTables(*dir); });
}

} // namespace tool
