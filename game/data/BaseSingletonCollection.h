#pragma once

#include "data/ISingletonCollection.h"
#include "data/PersistentCollection.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// One persistent model (`T`, JSON-convertible), or none. With none the stored entry is deleted, so the
/// next load gives none again. `E` is the storage marker.
template <typename T, typename E>
class BaseSingletonCollection : public PersistentCollection<std::optional<T>, E>,
                                public ISingletonCollection<T> {
public:
    explicit BaseSingletonCollection(
        std::string storageName = PersistenceManager::StorageName(typeid(BaseSingletonCollection)))
        : PersistentCollection<std::optional<T>, E>(std::move(storageName)) {
        this->Sync();
    }

    std::optional<T> Get() override { return this->cacheSpace; }

    T GetIfContains(T returnOnDefault) override {
        return this->cacheSpace ? *this->cacheSpace : std::move(returnOnDefault);
    }

    /// Replaces the model, marks the change and syncs (no sync before).
    void Set(T model) override {
        this->cacheSpace = std::move(model);
        this->updatedSinceLastCache = true;
        this->Sync();
    }

    void Remove() override {
        this->ChangeCache([&] { this->cacheSpace.reset(); });
    }

    void Save() override { this->SavePersistent(); }

    /// `Set`, then `Save`.
    void SetAndSave(T model) {
        Set(std::move(model));
        Save();
    }

    std::optional<std::string> Serialize(const std::optional<T>& raw) override {
        if (!raw) {
            return std::nullopt;
        }
        return nlohmann::ordered_json(*raw).dump();
    }

    std::optional<T> Deserialize(const std::optional<std::string>& raw) override {
        if (!raw) {
            return std::nullopt;
        }
        const nlohmann::ordered_json parsed = this->ParseJson(*raw);
        if (parsed.is_null()) {
            return std::nullopt;
        }
        return this->template FromJson<T>(parsed);
    }

    float CacheInterval() override { return 10.0f; }
    bool ForceSaved() override { return false; }
};

} // namespace game
