#pragma once

#include "data/IJsonCollection.h"
#include "data/PersistentCollection.h"
#include "data/StoredValues.h"
#include "data/TypeConverter.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// A persistent bag of values (integers, booleans, texts) by key, stored as one JSON object whose members
/// keep their insertion order. `T` is the storage marker.
template <typename T>
class BaseJsonCollection : public PersistentCollection<nlohmann::ordered_json, T>, public IJsonCollection {
public:
    using Dictionary = nlohmann::ordered_json;

    /// Loads the collection stored under `storageName` (by default this class's own storage name).
    explicit BaseJsonCollection(
        std::string storageName = PersistenceManager::StorageName(typeid(BaseJsonCollection)))
        : PersistentCollection<Dictionary, T>(std::move(storageName)) {
        this->Sync();
    }

    /// The value under `key` converted to E, or `returnOnDefault` when absent. Never touches storage.
    template <typename E> E GetValue(const std::string& key, E returnOnDefault) const {
        auto found = this->cacheSpace.find(key);
        if (found == this->cacheSpace.end()) {
            return returnOnDefault;
        }
        if constexpr (IsOptional<E>::value) {
            return TypeConverter::DOConvert<typename E::value_type>(nlohmann::json(*found));
        } else {
            return TypeConverter::DOConvert<E>(nlohmann::json(*found));
        }
    }

    /// Stores `value` under `key` (an empty optional as null), subject to the write throttle.
    template <typename E> void SetValue(const std::string& key, E value) {
        this->ChangeCache([&] { this->cacheSpace[key] = ToJson(std::move(value)); });
    }

    /// The text under `key` read as the JSON of an E, or `returnOnDefault` when absent.
    template <typename E> E GetValueCustomFromStr(const std::string& key, E returnOnDefault) const {
        if (!this->cacheSpace.contains(key)) {
            return returnOnDefault;
        }
        return this->template FromJson<E>(this->ParseJson(GetValue<std::string>(key, std::string())));
    }

    /// Stores the JSON text of `value` as a text under `key`.
    template <typename E> void SetValueCustomAsStr(const std::string& key, const E& value) {
        this->ChangeCache([&] { this->cacheSpace[key] = nlohmann::ordered_json(value).dump(); });
    }

    /// Whether `key` is present.
    bool Contains(const std::string& key) const { return this->cacheSpace.contains(key); }

    /// Empties the whole collection.
    void Remove() override {
        this->ChangeCache([&] { this->cacheSpace = Dictionary::object(); });
    }

    /// Writes now.
    void Save() override { this->SavePersistent(); }

    /// Compact JSON of `raw`, or none for null.
    std::optional<std::string> Serialize(const Dictionary& raw) override {
        return raw.is_null() ? std::nullopt : std::optional<std::string>(raw.dump());
    }

    /// The object in `raw`; none (or JSON null) gives an empty object, anything but an object `FormatError`.
    Dictionary Deserialize(const std::optional<std::string>& raw) override {
        if (!raw) {
            return Dictionary::object();
        }
        Dictionary parsed = this->ParseJson(*raw);
        if (parsed.is_null()) {
            return Dictionary::object();
        }
        if (!parsed.is_object()) {
            throw engine::FormatError("The stored text is not a JSON object");
        }
        return parsed;
    }

    float CacheInterval() override { return 10.0f; }
    bool ForceSaved() override { return false; }

protected:
    std::vector<std::string> DropUnreadable(Dictionary& loaded) override {
        return StoredValues::DropUnreadable(this->StorageName(), loaded);
    }

private:
    template <typename V> struct IsOptional : std::false_type {};
    template <typename V> struct IsOptional<std::optional<V>> : std::true_type {};

    template <typename E> static nlohmann::ordered_json ToJson(E value) {
        if constexpr (IsOptional<E>::value) {
            return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
        } else {
            return nlohmann::ordered_json(std::move(value));
        }
    }
};

} // namespace game
