#pragma once

#include "data/BaseJsonCollection.h"
#include "data/Storage.h"
#include "kit/Singleton.h"

namespace game {

/// The player's own records beside the profile (the best score), stored under "PlayerDataCollection".
class PlayerDataCollection : public BaseJsonCollection<Storage::PLAYER_PREFS>,
                             public Singleton<PlayerDataCollection> {
public:
    PlayerDataCollection()
        : BaseJsonCollection(PersistenceManager::StorageName(typeid(PlayerDataCollection))) {}
};

} // namespace game
