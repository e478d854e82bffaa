/*
 * Holds models in the in-memory vector `cacheSpace` and converts it to and from the text of one
 * JSON array. Reads copy out of the vector, while edits are handed to `ChangeCache` as lambdas.
 * Methods that take a position validate it with `CheckIndex` before the edit starts, so a bad
 * index throws with the list unchanged. `Append` and `Prepend` are both forms of `Insert`.
 */
#pragma once

#include "data/IListCollection.h"
#include "data/PersistentCollection.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// A persistent list of models (`T`, JSON-convertible and comparable), stored as a JSON array.
/// `E` is the storage marker.
template <typename T, typename E>
class BaseListCollection : public PersistentCollection<std::vector<T>, E>, public IListCollection<T> {
public:
    explicit BaseListCollection(
        std::string storageName = PersistenceManager::StorageName(typeid(BaseListCollection)))
        : PersistentCollection<std::vector<T>, E>(std::move(storageName)) {
        // Runs in this constructor body so that virtual calls reach this class's `Serialize` and
        // `Deserialize`; during base construction they would not.
        this->Sync();
    }

    T Get(int i) override {
        CheckIndex(i, Size());
        return this->cacheSpace[static_cast<std::size_t>(i)];
    }

    std::vector<T> GetAll() override { return this->cacheSpace; }

    // The current count is a valid insert position, one past the last model.
    void Append(T model) override { Insert(Size(), std::move(model)); }

    void Prepend(T model) override { Insert(0, std::move(model)); }

    /// Inserts before position `i` (0 to the count).
    void Insert(int i, T model) override {
        // The limit is one higher than for reading, to allow inserting at the end: with 3 models,
        // positions 0 to 3 pass here but only 0 to 2 in `Get`. An empty list accepts only 0.
        CheckIndex(i, Size() + 1);
        this->ChangeCache([&] { this->cacheSpace.insert(this->cacheSpace.begin() + i, std::move(model)); });
    }

    // Later models move down one position, so indexes held by a caller past `i` no longer match.
    void RemoveAt(int i) override {
        CheckIndex(i, Size());
        this->ChangeCache([&] { this->cacheSpace.erase(this->cacheSpace.begin() + i); });
    }

    void Remove(const T& model) override {
        this->ChangeCache([&] {
            // Removes only the first model equal to the given one; further duplicates stay, and no
            // match leaves the list as it was.
            auto found = std::find(this->cacheSpace.begin(), this->cacheSpace.end(), model);
            if (found != this->cacheSpace.end()) {
                this->cacheSpace.erase(found);
            }
        });
    }

    void ClearAll() override {
        this->ChangeCache([&] { this->cacheSpace.clear(); });
    }

    void Save() override { this->SavePersistent(); }

    /// Appends every model of `models`.
    void AddRange(const std::vector<T>& models) {
        this->ChangeCache(
            [&] { this->cacheSpace.insert(this->cacheSpace.end(), models.begin(), models.end()); });
    }

    /// Puts `model` at position `i` in place of the one there.
    void Replace(int i, T model) {
        CheckIndex(i, Size());
        this->ChangeCache([&] { this->cacheSpace[static_cast<std::size_t>(i)] = std::move(model); });
    }

    /// Number of models.
    int Count() const { return Size(); }

    std::optional<std::string> Serialize(const std::vector<T>& raw) override {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const T& model : raw) {
            array.push_back(model);
        }
        return array.dump();
    }

    std::vector<T> Deserialize(const std::optional<std::string>& raw) override {
        std::vector<T> models;
        if (!raw) {
            return models;
        }
        const nlohmann::ordered_json parsed = this->ParseJson(*raw);
        if (parsed.is_null()) {
            return models;
        }
        // Needed because iterating a JSON object yields its member values, so {"a":5} would
        // otherwise be read as the list [5].
        if (!parsed.is_array()) {
            throw engine::FormatError("The stored text is not a JSON array");
        }
        for (const auto& value : parsed) {
            models.push_back(this->template FromJson<T>(value));
        }
        return models;
    }

    float CacheInterval() override { return 10.0f; }
    bool ForceSaved() override { return false; }

private:
    // Signed on purpose of comparison: against an unsigned size, an index of -1 would convert to a
    // huge positive number.
    int Size() const { return static_cast<int>(this->cacheSpace.size()); }

    // `limit` is exclusive, so a limit of 0, as when reading an empty list, rejects every index.
    static void CheckIndex(int i, int limit) {
        if (i < 0 || i >= limit) {
            throw engine::ArgumentOutOfRangeError(
                "Index was out of range. Must be non-negative and less than the size of the collection.",
                "index");
        }
    }
};

} // namespace game
