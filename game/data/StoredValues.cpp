/*
 * Routes a saved value to the rule of the collection holding it, and uses that routing to prune a
 * collection in place. `Check` reports by throwing; `DropUnreadable` turns each throw into a
 * removal and a reason line, so one bad value does not cost the others.
 */
#include "data/StoredValues.h"

#include "data/AdjustDataCollection.h"
#include "data/CommonDataCollection.h"
#include "data/PersistenceManager.h"
#include "data/PlayerDataCollection.h"
#include "engine/core/Errors.h"

namespace game {

void StoredValues::Check(const std::string& collection, const std::string& key,
                         const nlohmann::ordered_json& value) {
    // The names are looked up once, on the first call. A collection matching none of them passes
    // unchecked.
    static const std::string profile = PersistenceManager::StorageName(typeid(CommonDataCollection::Store));
    static const std::string player = PersistenceManager::StorageName(typeid(PlayerDataCollection));
    static const std::string adjust = PersistenceManager::StorageName(typeid(AdjustDataCollection));
    if (collection == profile) {
        CommonDataCollection::CheckStoredValue(key, value);
    } else if (collection == player) {
        PlayerDataCollection::CheckStoredValue(key, value);
    } else if (collection == adjust && !value.is_string()) {
        throw engine::FormatError("must be a text");
    }
}

std::vector<std::string> StoredValues::DropUnreadable(const std::string& collection,
                                                      nlohmann::ordered_json& members) {
    std::vector<std::string> dropped;
    if (!members.is_object()) {
        return dropped;
    }
    // Erasing invalidates iterators, so the end is read anew each round and the step forward
    // happens only after a passed check.
    for (auto member = members.begin(); member != members.end();) {
        try {
            Check(collection, member.key(), member.value());
            ++member;
        } catch (const engine::FormatError& unreadable) {
            // The line is built before the erase, which destroys the key it quotes.
            dropped.push_back("\"" + member.key() + "\" " + unreadable.what());
            member = members.erase(member);
        }
    }
    return dropped;
}

} // namespace game
