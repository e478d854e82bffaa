/*
 * Turns the text of a save import into pairs ready for the store, accepting the whole import or
 * throwing at the first fault. The order is size, parse, top-level shape, then each collection's
 * name and members, with `StoredValues::Check` judging every member. Nothing is written here, so a
 * refused import leaves no half-stored state behind.
 */
#include "data/SaveImport.h"

#include "data/AdjustDataCollection.h"
#include "data/BaseJsonCollection.h"
#include "data/PersistenceManager.h"
#include "data/PlayerDataCollection.h"
#include "data/Storage.h"
#include "data/StoredValues.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Errors.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Has to give the same name as `profile` in `StoredValues::Check`; otherwise profile members would
// match no branch there and pass unchecked.
std::string ProfileName() {
    return PersistenceManager::StorageName(typeid(BaseJsonCollection<Storage::PLAYER_PREFS>));
}

// Checks one collection's values as its load at start does.
void CheckCollection(const std::string& name, const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        throw engine::FormatError("must be a JSON object");
    }
    for (const auto& [key, member] : value.items()) {
        try {
            StoredValues::Check(name, key, member);
        } catch (const engine::FormatError& unreadable) {
            // The key is added here and the collection by the caller, giving for example:
            // collection "PlayerDataCollection" in save.json: "BestScore" is a list or an object,
            // not a score.
            throw engine::FormatError("\"" + key + "\" " + unreadable.what());
        }
    }
}

} // namespace

std::vector<std::string> SavedCollectionNames() {
    return {ProfileName(), PersistenceManager::StorageName(typeid(PlayerDataCollection)),
            PersistenceManager::StorageName(typeid(AdjustDataCollection))};
}

std::vector<std::pair<std::string, std::string>> DecodeSaveImport(std::string_view text,
                                                                  const std::string& what) {
    // Measured before parsing so oversized text costs no parse; exactly 4194304 bytes (4 << 20)
    // still pass.
    if (text.size() > MaxSaveImportBytes) {
        throw engine::FormatError(what + " has " + std::to_string(text.size()) +
                                  " bytes; an import holds at most " + std::to_string(MaxSaveImportBytes));
    }
    const nlohmann::ordered_json imported = engine::ParseJsonText<nlohmann::ordered_json>(text, what);
    if (!imported.is_object()) {
        throw engine::FormatError(what + " must hold one JSON object of collections");
    }
    const std::vector<std::string> names = SavedCollectionNames();
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [name, value] : imported.items()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            throw engine::FormatError("unknown collection \"" + name + "\" in " + what);
        }
        try {
            CheckCollection(name, value);
        } catch (const engine::FormatError& invalid) {
            throw engine::FormatError("collection \"" + name + "\" in " + what + ": " + invalid.what());
        }
        // The stored text is the parsed value written out again in compact form, with members in
        // the import's order.
        entries.emplace_back(name, value.dump());
    }
    return entries;
}

} // namespace game
