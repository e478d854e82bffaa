/*
 * Holds models by key in the in-memory map `cacheSpace` and converts that map to and from the text
 * of one JSON object. The constructor syncs once; after that, lookups read the map alone and edits
 * are handed to `ChangeCache` as lambdas. `Save` goes through `SavePersistent` instead.
 * `Serialize` and `Deserialize` must stay inverse to each other, or saved models would not load
 * again.
 */
#pragma once

#include "data/IDictCollection.h"
#include "data/PersistentCollection.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// A persistent dictionary of models (`T`, JSON-convertible) by text key, in insertion order.
/// `E` is the storage marker.
template <typename T, typename E>
class BaseDictCollection : public PersistentCollection<nlohmann::ordered_map<std::string, T>, E>,
                           public IDictCollection<T> {
public:
    using Dictionary = nlohmann::ordered_map<std::string, T>;

    explicit BaseDictCollection(
        std::string storageName = PersistenceManager::StorageName(typeid(BaseDictCollection)))
        : PersistentCollection<Dictionary, E>(std::move(storageName)) {
        // Called here and not left to the base constructor, because virtual calls made while a
        // base is being constructed do not reach this class's overrides.
        this->Sync();
    }

    // Returns a copy, so an edited model has to be passed to `Set` to take effect.
    T Get(const std::string& key) override {
        auto found = this->cacheSpace.find(key);
        if (found == this->cacheSpace.end()) {
            throw engine::KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
        }
        return found->second;
    }

    std::vector<T> GetAll() override {
        std::vector<T> models;
        models.reserve(this->cacheSpace.size());
        for (const auto& [key, model] : this->cacheSpace) {
            models.push_back(model);
        }
        return models;
    }

    T GetIfContains(const std::string& key, T returnOnDefault) override {
        auto found = this->cacheSpace.find(key);
        return found == this->cacheSpace.end() ? returnOnDefault : found->second;
    }

    bool Contains(const std::string& key) override { return this->cacheSpace.count(key) > 0; }

    void Set(const std::string& key, T model) override {
        // An existing key keeps its place and a new one goes to the end: with a, b stored, setting
        // a leaves a, b, while removing a and setting it again gives b, a. For a new key `[]`
        // first builds a default T, so T must be default-constructible.
        this->ChangeCache([&] { this->cacheSpace[key] = std::move(model); });
    }

    void Remove(const std::string& key) override {
        // An absent key erases nothing, yet the call still goes through `ChangeCache`.
        this->ChangeCache([&] { this->cacheSpace.erase(key); });
    }

    void ClearAll() override {
        this->ChangeCache([&] { this->cacheSpace.clear(); });
    }

    void Save() override { this->SavePersistent(); }

    /// Number of models.
    int Count() const { return static_cast<int>(this->cacheSpace.size()); }

    /// Every key, in insertion order.
    std::vector<std::string> GetAllKeys() const {
        std::vector<std::string> keys;
        keys.reserve(this->cacheSpace.size());
        for (const auto& entry : this->cacheSpace) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    /// `Set`, then `Save`.
    void SetAndSave(const std::string& key, T model) {
        Set(key, std::move(model));
        Save();
    }

    float CacheInterval() override { return 10.0f; }
    bool ForceSaved() override { return false; }

    std::optional<std::string> Serialize(const Dictionary& raw) override {
        // Starting from an explicit object makes an empty dictionary serialize as {} and not as
        // null.
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, model] : raw) {
            object[key] = model;
        }
        return object.dump();
    }

    Dictionary Deserialize(const std::optional<std::string>& raw) override {
        Dictionary models;
        if (!raw) {
            return models;
        }
        const nlohmann::ordered_json parsed = this->ParseJson(*raw);
        if (parsed.is_null()) {
            return models;
        }
        // Needed because `items()` also walks arrays, giving positions as keys: [5,6] would
        // otherwise be read as entries "0" and "1".
        if (!parsed.is_object()) {
            throw engine::FormatError("The stored text is not a JSON object");
        }
        for (const auto& [key, value] : parsed.items()) {
            models[key] = this->template FromJson<T>(value);
        }
        return models;
    }
};

} // namespace game
