#pragma once

namespace game {

/// Where a persistent collection lives; the nested classes are markers given as type arguments.
class Storage {
public:
    /// The host's key-value store.
    class PLAYER_PREFS {};
    /// A file under the player data folder.
    class FILE {};
    /// Kept like PLAYER_PREFS.
    class SQLLITE {};
};

} // namespace game
