#pragma once

#include "data/IDBSerializer.h"
#include "data/PersistenceManager.h"
#include "data/Storage.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// What the four collection shapes share: the cache, its load and its throttled write.
/// A change is written at once only when more than `CacheInterval()` seconds of game clock have passed
/// since the last load or write; otherwise it waits for a later change or for `Save()`.
/// The shapes load in their constructors (a virtual call does not reach a derived class before then).
template <typename Container, typename Marker> class PersistentCollection : public IDBSerializer<Container> {
public:
    /// Seconds of game clock between writes.
    virtual float CacheInterval() = 0;
    /// Whether every sync writes.
    virtual bool ForceSaved() = 0;

    /// Name the collection is stored under.
    const std::string& StorageName() const { return storageName; }

protected:
    explicit PersistentCollection(std::string storageName) : storageName(std::move(storageName)) {}

    /// Loads on the first call, then writes when forced or when the throttle allows a pending change.
    void Sync() {
        if (lastCacheTime < 0) {
            LoadPersistent();
        } else if (ForceSaved()) {
            SavePersistent();
        } else if (GameClock() - lastCacheTime > CacheInterval() && updatedSinceLastCache) {
            SavePersistent();
        }
    }

    /// Changes the cache, marks it changed and syncs. Before the change it only loads (when not loaded
    /// yet): a write there would store the older pending changes and leave this one waiting, though the
    /// throttle's time is up.
    template <typename Change> void ChangeCache(Change&& change) {
        if (lastCacheTime < 0) {
            LoadPersistent();
        }
        change();
        updatedSinceLastCache = true;
        Sync();
    }

    /// Reads the stored text into the cache. A stored text that cannot be decoded is moved aside unchanged,
    /// logged, and the collection starts empty, so one bad save does not stop every later launch. A text
    /// that decodes but holds values the game cannot read as their types is moved aside the same way, and
    /// the collection keeps its other values, written back at once.
    void LoadPersistent() {
        lastCacheTime = GameClock();
        updatedSinceLastCache = false;
        PersistenceManager& manager = PersistenceManager::Instance();
        std::vector<std::string> dropped;
        try {
            std::optional<std::string> text =
                IsFile ? manager.GetFile(storageName) : manager.GetPrefs(storageName);
            cacheSpace = this->Deserialize(text);
            dropped = DropUnreadable(cacheSpace);
        } catch (const engine::FormatError& error) {
            engine::Log::Error("Saved collection " + storageName + " cannot be read (" + error.what() +
                               "); its stored text is kept as " + KeepUnreadable() +
                               " and the collection starts empty");
            cacheSpace = this->Deserialize(std::nullopt);
            return;
        }
        if (!dropped.empty()) {
            std::string values;
            for (const std::string& value : dropped) {
                values += (values.empty() ? "" : "; ") + value;
            }
            engine::Log::Error("Saved collection " + storageName + " holds values the game cannot read (" +
                               values + "); its stored text is kept as " + KeepUnreadable() +
                               " and the collection goes on without them");
            SavePersistent();
        }
    }

    /// Removes from a freshly loaded cache the values the game cannot read as their types; returns one
    /// line naming each. The shapes of typed models need none: their load refuses such a text whole.
    virtual std::vector<std::string> DropUnreadable(Container& /*loaded*/) { return {}; }

    /// Writes the whole cache now. A failed write leaves the cache marked changed, so it is tried again.
    void SavePersistent() {
        lastCacheTime = GameClock();
        updatedSinceLastCache = false;
        try {
            std::optional<std::string> text = this->Serialize(cacheSpace);
            PersistenceManager& manager = PersistenceManager::Instance();
            if (!text) {
                IsFile ? manager.DeleteFile(storageName) : manager.DeletePrefs(storageName);
            } else if (IsFile) {
                manager.SetFile(storageName, *text);
            } else {
                manager.SetPrefs(storageName, *text);
            }
        } catch (...) {
            updatedSinceLastCache = true;
            throw;
        }
    }

    /// JSON text as a value; bad JSON, numbers out of range and too deep nesting fail with `FormatError`.
    static nlohmann::ordered_json ParseJson(const std::string& text) {
        return engine::ParseJsonText<nlohmann::ordered_json>(text, "The stored text");
    }

    /// A JSON value as a model; a value of the wrong shape fails with `FormatError`.
    template <typename T> static T FromJson(const nlohmann::ordered_json& value) {
        try {
            return value.get<T>();
        } catch (const nlohmann::json::exception& error) {
            throw engine::FormatError(std::string("A stored model does not fit its type: ") + error.what());
        }
    }

    Container cacheSpace{};
    float lastCacheTime = -1.0f;
    bool updatedSinceLastCache = false;

private:
    static constexpr bool IsFile = std::is_same_v<Marker, Storage::FILE>;

    std::string KeepUnreadable() {
        PersistenceManager& manager = PersistenceManager::Instance();
        return IsFile ? manager.KeepUnreadableFile(storageName) : manager.KeepUnreadablePrefs(storageName);
    }

    static float GameClock() { return static_cast<float>(engine::Time::TimeSinceStart()); }

    std::string storageName;
};

} // namespace game
