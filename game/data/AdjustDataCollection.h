#pragma once

#include "data/BaseDictCollection.h"
#include "data/Storage.h"
#include "kit/Singleton.h"

#include <string>

namespace game {

/// A keyed store of texts for attribution data, stored under "AdjustDataCollection".
class AdjustDataCollection : public BaseDictCollection<std::string, Storage::PLAYER_PREFS>,
                             public Singleton<AdjustDataCollection> {
public:
    AdjustDataCollection()
        : BaseDictCollection(PersistenceManager::StorageName(typeid(AdjustDataCollection))) {}
};

} // namespace game
