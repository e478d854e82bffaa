#include "app/tool/Commands.h"
#include "data/AdjustDataCollection.h"
#include "data/BaseJsonCollection.h"
#include "data/CommonDataKey.h"
#include "data/MD5Encryptor.h"
#include "data/PersistenceManager.h"
#include "data/PlayerDataCollection.h"
#include "data/Storage.h"
#include "engine/core/Errors.h"
#include "engine/kv/DataDirectory.h"
#include "engine/kv/KeyValueStore.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace tool {

namespace {

struct SaveOptions {
    std::string dataDir;
    std::string file;
    bool reveal = false;
};

// Storage names of every collection the game keeps, in the order they are listed.
std::vector<std::string> CollectionNames() {
    using game::PersistenceManager;
    return {PersistenceManager::StorageName(typeid(game::BaseJsonCollection<game::Storage::PLAYER_PREFS>)),
            PersistenceManager::StorageName(typeid(game::PlayerDataCollection)),
            PersistenceManager::StorageName(typeid(game::AdjustDataCollection))};
}

void UseDataDir(const SaveOptions& options) {
    if (!options.dataDir.empty()) {
        engine::DataDirectory::SetPath(options.dataDir);
    }
    std::cerr << "data folder: " << engine::DataDirectory::Path().string() << "\n";
}

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "save: " << message << "\n";
    throw CLI::RuntimeError(1);
}

nlohmann::ordered_json ParseStored(const std::string& name, const std::string& text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatError(name + " holds no valid JSON: " + error.what());
    }
}

void Dump(const SaveOptions& options) {
    UseDataDir(options);
    game::PersistenceManager& manager = game::PersistenceManager::Instance();
    bool failed = false;
    for (const std::string& name : CollectionNames()) {
        const std::string hashed = game::MD5Encryptor::Encrypt(name);
        try {
            std::optional<std::string> text = manager.GetPrefs(name);
            if (!text) {
                std::cout << name << "\t" << hashed << "\t(not stored)\n";
                continue;
            }
            nlohmann::ordered_json json = ParseStored(name, *text);
            const std::string& token = game::CommonDataKey::SessionToken;
            if (!options.reveal && json.is_object() && json.contains(token) && !json[token].is_null()) {
                json[token] = "<redacted>";
            }
            std::cout << name << "\t" << hashed << "\t" << json.dump() << "\n";
        } catch (const engine::FormatError& error) {
            std::cout << name << "\t" << hashed << "\t(unreadable)\n";
            std::cerr << "save dump: " << name << ": " << error.what() << "\n";
            failed = true;
        }
    }
    for (const std::string& key : engine::KeyValueStore::Default().Keys()) {
        if (key.find(".unreadable.") != std::string::npos) {
            std::cout << "(kept unreadable)\t" << key << "\n";
        }
    }
    if (failed) {
        throw CLI::RuntimeError(1);
    }
}

void Export(const SaveOptions& options) {
    UseDataDir(options);
    game::PersistenceManager& manager = game::PersistenceManager::Instance();
    nlohmann::ordered_json exported = nlohmann::ordered_json::object();
    for (const std::string& name : CollectionNames()) {
        if (std::optional<std::string> text = manager.GetPrefs(name)) {
            exported[name] = ParseStored(name, *text);
        }
    }
    // The export holds the session token in the clear: only its owner may read it.
    const mode_t previous = umask(077);
    std::ofstream out(options.file, std::ios::binary | std::ios::trunc);
    umask(previous);
    if (!out) {
        Fail("cannot write " + options.file);
    }
    out << exported.dump() << "\n";
    if (!out.flush()) {
        Fail("cannot write " + options.file);
    }
    std::cerr << "exported " << exported.size() << " collections to " << options.file << "\n";
}

void Import(const SaveOptions& options) {
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        Fail("cannot read " + options.file);
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json imported;
    try {
        imported = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::json::exception& error) {
        Fail(options.file + " is not valid JSON: " + error.what());
    }
    if (!imported.is_object()) {
        Fail(options.file + " must hold one JSON object of collections");
    }
    const std::vector<std::string> names = CollectionNames();
    for (const auto& [name, value] : imported.items()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            Fail("unknown collection \"" + name + "\" in " + options.file);
        }
        if (!value.is_object()) {
            Fail("collection \"" + name + "\" must be a JSON object");
        }
    }
    UseDataDir(options);
    game::PersistenceManager& manager = game::PersistenceManager::Instance();
    for (const auto& [name, value] : imported.items()) {
        manager.SetPrefs(name, value.dump());
        std::cerr << "imported " << name << "\n";
    }
}

} // namespace

void AddSaveCommands(CLI::App& app) {
    CLI::App* save = app.add_subcommand("save", "Read and write the player's saved collections.");
    save->require_subcommand(1);
    auto options = std::make_shared<SaveOptions>();

    CLI::App* dump = save->add_subcommand("dump", "Print every stored collection: name, hashed key, JSON.");
    dump->add_flag("--reveal", options->reveal, "Show the session token instead of \"<redacted>\".");
    dump->add_option("--data-dir", options->dataDir, "The player data folder (default: the game's).");
    dump->callback([options] { Dump(*options); });

    CLI::App* exporter = save->add_subcommand("export", "Write every stored collection into one JSON file.");
    exporter->add_option("FILE", options->file, "The file to write.")->required();
    exporter->add_option("--data-dir", options->dataDir, "The player data folder (default: the game's).");
    exporter->callback([options] { Export(*options); });

    CLI::App* importer =
        save->add_subcommand("import", "Store each collection of a JSON file written by export.");
    importer->add_option("FILE", options->file, "The file to read.")->required();
    importer->add_option("--data-dir", options->dataDir, "The player data folder (default: the game's).");
    importer->callback([options] { Import(*options); });
}

} // namespace tool
