/*
 * Lists, exports and imports the player's saved collections. Dump and Export switch the store to
 * read-only before they touch it, then go through the known collection names with ReadStored.
 * Import decodes its file in full and tries to read what is stored before it changes anything,
 * then writes the new entries in one call. The three share SaveOptions and UseDataDir, which has
 * to run before the store is used. Data goes to standard output or the export file, while progress
 * and errors go to standard error.
 */
#include "app/tool/Commands.h"
#include "data/CommonDataKey.h"
#include "data/MD5Encryptor.h"
#include "data/PersistenceManager.h"
#include "data/SaveImport.h"
#include "engine/assets/InputFile.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/OutputFile.h"
#include "engine/core/Errors.h"
#include "engine/kv/DataDirectory.h"
#include "engine/kv/KeyValueStore.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace tool {

namespace {

// One instance serves the three subcommands. Each flag is registered on just one of them, so it
// keeps its default under the others.
struct SaveOptions {
    std::string dataDir;
    std::string file;
    bool reveal = false;
    bool force = false;
    bool skipUnreadable = false;
};

// Callers rely on this not returning: the code after a call assumes that the check passed.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "save: " << message << "\n";
    throw CLI::RuntimeError(1);
}

void UseDataDir(const SaveOptions& options) {
    if (!options.dataDir.empty()) {
        std::error_code error;
        // The error_code overloads keep a failed lookup from throwing. A path that does not exist
        // yet passes; one that exists and is not a folder is refused.
        if (std::filesystem::exists(options.dataDir, error) &&
            !std::filesystem::is_directory(options.dataDir, error)) {
            Fail("--data-dir " + options.dataDir + " is not a folder");
        }
        engine::DataDirectory::SetPath(options.dataDir);
    }
    // Goes to standard error so that the dump on standard output holds nothing but its rows.
    std::cerr << "data folder: " << engine::DataDirectory::PathToRead().string() << "\n";
}

nlohmann::ordered_json ParseStored(const std::string& name, const std::string& text) {
    return engine::ParseJsonText<nlohmann::ordered_json>(text, name);
}

// The stored collection `name` as JSON, or none when it is not stored; `FormatError` when this save key
// cannot read it.
std::optional<nlohmann::ordered_json> ReadStored(const std::string& name) {
    std::optional<std::string> text = game::PersistenceManager::Instance().GetPrefs(name);
    if (!text) {
        return std::nullopt;
    }
    return ParseStored(name, *text);
}

void Dump(const SaveOptions& options) {
    // Has to precede the first use of the default store, so that listing the data cannot change
    // it.
    engine::KeyValueStore::SetDefaultAccess(engine::KeyValueStore::Access::ReadOnly);
    UseDataDir(options);
    // An unreadable collection does not stop the listing. It is remembered here, and the command
    // still exits with code 1 after the last row.
    bool failed = false;
    for (const std::string& name : game::SavedCollectionNames()) {
        // Worked out ahead of the read so that the rows for missing and unreadable collections can
        // show it too.
        const std::string hashed = game::MD5Encryptor::Encrypt(name);
        try {
            std::optional<nlohmann::ordered_json> json = ReadStored(name);
            if (!json) {
                std::cout << name << "\t" << hashed << "\t(not stored)\n";
                continue;
            }
            const std::string& token = game::CommonDataKey::SessionToken;
            // The object check comes first because looking up a key by name throws on other JSON
            // types. A null token is left as it is, which shows that no token is stored.
            if (!options.reveal && json->is_object() && json->contains(token) && !(*json)[token].is_null()) {
                (*json)[token] = "<redacted>";
            }
            std::cout << name << "\t" << hashed << "\t" << json->dump() << "\n";
        } catch (const engine::FormatError& error) {
            std::cout << name << "\t" << hashed << "\t(unreadable)\n";
            std::cerr << "save dump: " << name << ": " << error.what() << "\n";
            failed = true;
        }
    }
    for (const std::string& key : engine::KeyValueStore::Default().Keys()) {
        // Copies set aside earlier are not among the known collection names, so they are found by
        // this marker in their key. Their key is printed, not their text.
        if (key.find(".unreadable.") != std::string::npos) {
            std::cout << "(kept unreadable)\t" << key << "\n";
        }
    }
    // The flush comes before the exit for unreadable collections, so a failed write is reported
    // even when both happened.
    if (!std::cout.flush()) {
        Fail("cannot write the dump to standard output");
    }
    if (failed) {
        throw CLI::RuntimeError(1);
    }
}

// Writes `text` whole over `file`, readable by its owner only: the export holds the player's data.
void WritePrivately(const std::string& file, const std::string& text) {
    try {
        engine::OutputFile::Write(file, text,
                                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } catch (const engine::IoError& error) {
        Fail(error.what());
    }
}

void Export(const SaveOptions& options) {
    engine::KeyValueStore::SetDefaultAccess(engine::KeyValueStore::Access::ReadOnly);
    UseDataDir(options);
    nlohmann::ordered_json exported = nlohmann::ordered_json::object();
    std::vector<std::string> skipped;
    for (const std::string& name : game::SavedCollectionNames()) {
        try {
            // A collection that is not stored is left out of the export instead of being written
            // as null.
            if (std::optional<nlohmann::ordered_json> json = ReadStored(name)) {
                exported[name] = std::move(*json);
            }
        } catch (const engine::FormatError& error) {
            // The file is written after the loop, so stopping here leaves an existing export
            // untouched. With --skip-unreadable the remaining collections are still gathered, and
            // the command ends normally with the skipped number in its last message.
            if (!options.skipUnreadable) {
                Fail("cannot read " + name + " (" + error.what() +
                     "); nothing exported (--skip-unreadable exports the rest)");
            }
            std::cerr << "save export: skipped " << name << ": " << error.what() << "\n";
            skipped.push_back(name);
        }
    }
    // The export holds the session token in the clear: only its owner may read it.
    WritePrivately(options.file, exported.dump() + "\n");
    std::cerr << "exported " << exported.size() << " collections to " << options.file;
    if (!skipped.empty()) {
        std::cerr << "; skipped " << skipped.size() << " unreadable";
    }
    std::cerr << "\n";
}

void Import(const SaveOptions& options) {
    std::string text;
    try {
        // The size limit stops an oversized file before it is parsed.
        text = engine::InputFile::Read(options.file, game::MaxSaveImportBytes);
    } catch (const engine::IoError& unreadable) {
        Fail(unreadable.what());
    }
    std::vector<std::pair<std::string, std::string>> entries;
    try {
        // Decoding comes before the data folder is even selected, so a malformed file ends the
        // command with the store untouched. The access mode is not set to read-only as in the
        // other two commands, since this one has to write.
        entries = game::DecodeSaveImport(text, options.file);
    } catch (const engine::FormatError& invalid) {
        Fail(invalid.what());
    }
    UseDataDir(options);
    // A key that cannot read what is stored would leave the store under two keys.
    std::vector<std::string> unreadable;
    for (const std::string& name : game::SavedCollectionNames()) {
        // Called just to see whether it throws; the value is dropped.
        try {
            (void)ReadStored(name);
        } catch (const engine::FormatError& stored) {
            if (!options.force) {
                Fail("this save key cannot read the stored " + name + " (" + stored.what() +
                     "); nothing imported (--force keeps the unreadable texts aside and imports)");
            }
            // Names are collected first and acted on after the loop. Without --force, one bad
            // collection therefore ends the import before an earlier one has been moved aside.
            unreadable.push_back(name);
        }
    }
    game::PersistenceManager& manager = game::PersistenceManager::Instance();
    // Has to happen before the new entries are written, which could otherwise replace the very
    // texts that are to be kept.
    for (const std::string& name : unreadable) {
        std::cerr << "kept the unreadable " << name << " as " << manager.KeepUnreadablePrefs(name) << "\n";
    }
    // Passed in one call rather than entry by entry, in keeping with the command's promise of all
    // or none.
    manager.SetPrefsTogether(entries);
    for (const auto& entry : entries) {
        std::cerr << "imported " << entry.first << "\n";
    }
}

} // namespace

void AddSaveCommands(CLI::App& app) {
    CLI::App* save = app.add_subcommand("save", "Read and write the player's saved collections.");
    save->require_subcommand(1);
    // The three callbacks hold this pointer by value, which keeps the options alive after this
    // function returns. The parser fills in the fields first; a callback reads them when its
    // subcommand runs.
    auto options = std::make_shared<SaveOptions>();

    CLI::App* dump = save->add_subcommand("dump", "Print every stored collection: name, hashed key, JSON.");
    dump->add_flag("--reveal", options->reveal, "Show the session token instead of \"<redacted>\".");
    dump->add_option("--data-dir", options->dataDir, "The player data folder (default: the game's).");
    dump->callback([options] { Dump(*options); });

    CLI::App* exporter = save->add_subcommand("export", "Write every stored collection into one JSON file.");
    exporter->add_option("FILE", options->file, "The file to write.")->required();
    exporter->add_option("--data-dir", options->dataDir, "The player data folder (default: the game's).");
    exporter->add_flag("--skip-unreadable", options->skipUnreadable,
                       "Export the collections that can be read and list the others.");
    exporter->callback([options] { Export(*options); });

    CLI::App* importer = save->add_subcommand(
        "import", "Store the collections of a JSON file written by export, all or none.");
    // The same field as the export's FILE: there it names the target, here the source.
    importer->add_option("FILE", options->file, "The file to read.")->required();
    importer->add_option("--data-dir", options->dataDir, "The player data folder (default: the game's).");
    importer->add_flag("--force", options->force,
                       "Import even when this save key cannot read the stored collections (they are kept "
                       "aside).");
    importer->callback([options] { Import(*options); });
}

} // namespace tool
