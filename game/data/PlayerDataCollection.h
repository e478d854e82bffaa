#pragma once

#include "data/BaseJsonCollection.h"
#include "data/Storage.h"
#include "kit/Singleton.h"

#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// The player's own records beside the profile (the best score), stored under "PlayerDataCollection".
class PlayerDataCollection : public BaseJsonCollection<Storage::PLAYER_PREFS>,
                             public Singleton<PlayerDataCollection> {
public:
    /// Key of the best score, a big number's text.
    static constexpr const char* BestScoreKey = "BestScore";

    PlayerDataCollection()
        : BaseJsonCollection(PersistenceManager::StorageName(typeid(PlayerDataCollection))) {}

    /// Checks that `value`, stored under `key`, reads as the game reads that record; throws `FormatError`
    /// saying why not. A key of no record passes.
    static void CheckStoredValue(const std::string& key, const nlohmann::ordered_json& value);
};

} // namespace game
