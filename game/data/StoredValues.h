#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// The one check of a saved value against the type the game reads it as, shared by the collections'
/// loads and by the save import, so nothing stored can be a value a later start cannot read.
class StoredValues {
public:
    /// Throws `FormatError` saying why `value` under `key` of the collection stored as `collection` does
    /// not read as its type; keys the game does not read are let through.
    static void Check(const std::string& collection, const std::string& key,
                      const nlohmann::ordered_json& value);
    /// Removes from `members` (a collection's JSON object) every value `Check` refuses; returns one
    /// "\"key\" reason" line for each.
    static std::vector<std::string> DropUnreadable(const std::string& collection,
                                                   nlohmann::ordered_json& members);
};

} // namespace game
