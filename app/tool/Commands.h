#pragma once

#include <CLI/CLI.hpp>

// Each command group adds its subcommands to the tool here. A command reports failure by throwing
// `CLI::RuntimeError(exitCode)` after printing its own message.
namespace tool {

/// `csv dump FILE`.
void AddCsvCommands(CLI::App& app);
/// `table check [DIR]`.
void AddTableCommands(CLI::App& app);
/// `save dump`, `save export FILE`, `save import FILE`, each with `--data-dir DIR`.
void AddSaveCommands(CLI::App& app);
/// `models [--out DIR] [--preview DIR] [--only NAME...]`.
void AddModelCommands(CLI::App& app);
/// `sounds generate [DIR]`, `sounds measure [DIR] [--check]`.
void AddSoundCommands(CLI::App& app);
/// `nav scan [--out FILE]`, `nav info FILE`.
void AddNavCommands(CLI::App& app);
/// `balance --seeds N --seconds T --bot naive|skilled --jobs J --out DIR [--tables DIR] [--arena FILE]`.
void AddBalanceCommands(CLI::App& app);

} // namespace tool
