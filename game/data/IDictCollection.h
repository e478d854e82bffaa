#pragma once

#include <string>
#include <vector>

namespace game {

/// A persistent dictionary of models by text key.
template <typename T> class IDictCollection {
public:
    virtual ~IDictCollection() = default;
    /// The model under `key`; a missing key fails with `KeyNotFoundError`.
    virtual T Get(const std::string& key) = 0;
    /// Every model, in key insertion order.
    virtual std::vector<T> GetAll() = 0;
    /// The model under `key`, or `returnOnDefault`.
    virtual T GetIfContains(const std::string& key, T returnOnDefault) = 0;
    virtual bool Contains(const std::string& key) = 0;
    /// Puts `model` under `key`, replacing any model.
    virtual void Set(const std::string& key, T model) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual void ClearAll() = 0;
    /// Writes the collection to storage now.
    virtual void Save() = 0;
};

} // namespace game
